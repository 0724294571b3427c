#!/usr/bin/env bash
# Builds the host program, makes a demo workspace, lists its quotations and tours the screens.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-plain -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-plain -j "$(nproc)" --target siq
work=${1:-/tmp/siq-demo}
rm -rf "$work"
build-plain/app/siq/siq init-demo "$work"
echo "== the demo shop's quotations =="
build-plain/app/siq/siq sql --db "$work/shop.db" \
    "select ihInvoiceId, ihInvoiceNo, ihInvoiceDate, ihCustomerName, ihInvoiceAmount from losSIQuotationHeader where ihShopId = 1 order by ihInvoiceId"
echo
echo "== a tour of the screens, headless (demo/tour.scn) =="
build-plain/app/siq/siq script --trace --db "$work/shop.db" demo/tour.scn

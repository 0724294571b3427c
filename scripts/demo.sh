#!/usr/bin/env bash
# Builds the host program, makes a demo workspace and lists its quotations. With a display (and
# Qt 6) it then opens the screens on the desktop (siq-gui); without one it tours them headless:
# a quotation saved, its bill printed to a file and shown, reopened, cancelled with a reason.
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
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ] &&
    cmake --build build-plain -j "$(nproc)" --target siq-gui >/dev/null 2>&1; then
    echo "== the screens on the desktop (siq-gui $work) =="
    exec build-plain/app/siq-gui/siq-gui "$work"
fi
echo "== a tour of the screens, headless (demo/tour.scn) =="
build-plain/app/siq/siq script --trace --keep "$work/tour" --db "$work/shop.db" demo/tour.scn
echo
echo "== the bill as the printer got it the second time ($work/tour/bill.prn) =="
tr -d '\r' <"$work/tour/bill.prn"
echo
echo "== the quotation afterwards =="
build-plain/app/siq/siq sql --db "$work/shop.db" \
    "select ihInvoiceNo, ihReferenceNo, ihInvoiceAmount, ihCancelled, ihCancelledRemarks from losSIQuotationHeader where ihShopId = 1 and ihReferenceNo = 'TOUR-1'"
build-plain/app/siq/siq sql --db "$work/shop.db" \
    "select baPrintNo, baPort, baReprint, baPrintedAt from siqBillArchive where baShopId = 1 order by baPrintNo"

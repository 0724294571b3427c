#pragma once
// Large data sets for benchmarks, added to an existing shop database.

namespace siq::ado {
class Connection;
}

namespace siq::demo {

// Adds `items` sellable items (packing, price, godown stock, carried by the shop) and
// `documents` quotations of `linesPerDocument` lines each to shop `shopId`, all in one
// transaction. Documents continue the shop's ids and numbers, spread over the last 90 days,
// for the shop's customers; lines use the new items (or the shop's items when items is 0).
void generate(ado::Connection& conn, int documents, int linesPerDocument, int items, int shopId);

}  // namespace siq::demo

# cmake -DOUT=file.cpp -DDB_DIR=db -P embed_files.cmake: writes the files of db/ as string views.
set(text "// Generated from db/ at build time; do not edit.\n#include \"demo/embedded_files.h\"\n\nnamespace siq::demo {\n")
foreach(pair "schemaSql:schema.sql" "demoSql:demo.sql" "demoShopSettings:ShopSetting.txt"
             "demoConf:siq.conf" "demoDataSources:datasources.conf"
             "reportQuotation:reports/rptsplinvoiceQuotation.rpt"
             "reportQuotationWithTax:reports/rptsplinvoiceQuotationWithTax.rpt"
             "reportSpecialInvoice:reports/rptSpecialInvReturn.rpt"
             "reportSpecialInvoiceWithoutDiscount:reports/rptSpecialInvReturnwoutdisc.rpt")
    string(REPLACE ":" ";" parts "${pair}")
    list(GET parts 0 fn)
    list(GET parts 1 file)
    file(READ ${DB_DIR}/${file} content HEX)
    string(LENGTH "${content}" hexlen)
    math(EXPR bytes "${hexlen} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," content "${content}")
    string(APPEND text "\nstatic const char ${fn}_data[] = {${content} 0};\n")
    string(APPEND text "std::string_view ${fn}() { return {${fn}_data, ${bytes}}; }\n")
endforeach()
string(APPEND text "\n}  // namespace siq::demo\n")
file(WRITE ${OUT} "${text}")

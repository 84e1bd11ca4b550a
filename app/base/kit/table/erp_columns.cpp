/*
 * Builds the ready-made columns that read one key of a row. Each factory pairs a heading with a
 * function turning the value into a cell, and keyColumn joins them to the lookup. Nothing is
 * computed until a cell is asked for.
 */
#include "kit/table/erp_cell_text.h"
#include "kit/table/erp_table_cells.h"

#include <string>

namespace erp {

namespace {

// The key is copied: a column outlives the page code that named it.
template <typename Make>
ErpColumn keyColumn(const QString& heading, std::string_view key, Make make) {
    return {heading,
            [key = std::string(key), make](const JsonValue& row) { return make(row[key]); }};
}

} // namespace

ErpColumn ErpColumn::text(const QString& heading, std::string_view key) {
    return keyColumn(heading, key,
                     [](const JsonValue& value) { return ErpCell::plain(cellText(value)); });
}

ErpColumn ErpColumn::bold(const QString& heading, std::string_view key) {
    return keyColumn(heading, key,
                     [](const JsonValue& value) { return ErpCell::bold(cellText(value)); });
}

ErpColumn ErpColumn::date(const QString& heading, std::string_view key) {
    return keyColumn(heading, key,
                     [](const JsonValue& value) { return ErpCell::plain(dateCellText(value)); });
}

ErpColumn ErpColumn::money(const QString& heading, std::string_view key) {
    // Unlike the text and date columns, a missing amount shows as "₹ 0", not "-".
    return keyColumn(heading, key,
                     [](const JsonValue& value) { return ErpCell::plain(moneyCellText(value)); });
}

ErpColumn ErpColumn::badge(const QString& heading, std::string_view key, ErpTone tone) {
    return keyColumn(heading, key, [tone](const JsonValue& value) {
        return ErpCell::badge(tone, cellText(value));
    });
}

} // namespace erp

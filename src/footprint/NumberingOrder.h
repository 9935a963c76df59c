#pragma once

#include <optional>
#include <string_view>

// The orders in which a footprint's pads are numbered, pad 1 (or the first
// number) first.
enum class TNumberingOrder {
    Rows,         // row by row, as the listing runs
    Columns,      // column by column: the second pad is the second row's first
    RowsSnake,    // row by row, every second row run backwards
    ColumnsSnake, // column by column, every second column run backwards
    Around,       // counter-clockwise round a part of two lines of pads, or along one line
    Grid,         // a letter for the row and a number for the column: A1, A2 ... B1
};

// Every order, as the window offers them.
inline constexpr TNumberingOrder NumberingOrders[] = {
    TNumberingOrder::Rows,         TNumberingOrder::Columns, TNumberingOrder::RowsSnake,
    TNumberingOrder::ColumnsSnake, TNumberingOrder::Around,  TNumberingOrder::Grid,
};

// The order's name as the command takes it: "rows", "columns", "rows-snake",
// "columns-snake", "around", "grid".
std::string_view NumberingOrderName(TNumberingOrder Order);

// The order of that name; none for any other text.
std::optional<TNumberingOrder> NumberingOrderNamed(std::string_view Name);

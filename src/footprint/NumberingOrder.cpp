#include "NumberingOrder.h"

std::string_view NumberingOrderName(TNumberingOrder Order)
{
    switch (Order) {
    case TNumberingOrder::Rows:
        return "rows";
    case TNumberingOrder::Columns:
        return "columns";
    case TNumberingOrder::RowsSnake:
        return "rows-snake";
    case TNumberingOrder::ColumnsSnake:
        return "columns-snake";
    case TNumberingOrder::Around:
        return "around";
    case TNumberingOrder::Grid:
        return "grid";
    }
    return "rows";
}

std::optional<TNumberingOrder> NumberingOrderNamed(std::string_view Name)
{
    for (const TNumberingOrder Order : NumberingOrders)
        if (NumberingOrderName(Order) == Name) return Order;
    return std::nullopt;
}

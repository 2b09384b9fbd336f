#pragma once
// The grid layer's own texts (no-data text, filter captions, ...). They start in English;
// SetFarsiGridTexts, called once when the main window is created, puts the Persian texts
// in their place.

#include <QString>

namespace grid {

enum class GridTextId {
    NoData, And, Or, NotAnd, NotOr, Filter, PressToAddCondition, Empty, Root, CustomFilter,
    CantBuildFilter, InvalidValue, Use, AnySingleCharacter, AnySeriesOfCharacters, ShowRowsWhere,
    FilterBuilder, OpenFilter, OK, Cancel, CantCreateRegistryKey, CantCreateStyleRepository, FilterIsEmpty,
    // The filter row's operators.
    FilterContains, FilterEquals, FilterNotEquals, FilterGreater, FilterGreaterOrEqual, FilterLess,
    FilterLessOrEqual,
    Count_
};

QString GridText(GridTextId id);
void SetGridText(GridTextId id, const QString& text);
// Every text in Persian.
void SetFarsiGridTexts();
// Every text back to its English original.
void SetDefaultGridTexts();

} // namespace grid

#pragma once
// A new stock-taking tag ("ايجاد تگ انبارگرداني", F2 of the stock-taking window): the
// warehouse counted (its code shown beside it), the tag's number (the proposed one given),
// the day the count starts (today given; month and day typed after the century) and the
// two people who count. The day has the focus. Enter walks day or number → the warehouse
// (its list dropped down) → first counter (once a warehouse is chosen) → second → OK;
// Down on the number goes to the warehouse, Up to the day. A negative number is refused
// as it is typed (the number becomes 1); OK refuses a day that is no solar date, a number
// not above 0 and no warehouse (its list dropped down), in that order. Only the OK button
// confirms (Ctrl+S does nothing); Esc and the cancel button leave without asking. The
// dialog writes nothing: the window makes the tag from what was confirmed.

#include "core/URecord.h"

#include <optional>

class QWidget;

// Shows the dialog; after OK the record of ST_Num (text), BeginDate (the solar day's
// text), Stock_ACode, WareHouseman1 and WareHouseman2 (as typed).
std::optional<TRecord> AskNewStockTag(QWidget* owner, int proposedNumber);

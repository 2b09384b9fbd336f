#pragma once
// The active fiscal year's dates and whether it may be edited (core/UDM1.cpp defines them),
// apart from core/UDM1.h for the units that read no more of the company data module.

#include <QDateTime>

// The fiscal year's dates as the company connection sets them.
extern QDateTime YearBeginDate, YearEndDate;
extern bool YearEditable;

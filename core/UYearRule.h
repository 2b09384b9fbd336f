#pragma once
// Whether the active fiscal year takes changes: the rule every screen that changes data
// asks before it enables its new, change and delete commands (browsing never depends on
// it).
//
// Data (master data, the chart of accounts, parties, ...): only an editable year
// (TFDM0::ThisYearIsActive) whose next year has not been made yet (YearStateFlags bit 1,
// Create_Next_Year). Vouchers: an editable year whose balances have not been carried to
// the next year (bit 0x20, Trans_Hesab); a made next year alone still leaves the old
// year's vouchers open for the entries that close it.

#include <QDate>
#include <QString>
#include <QtGlobal>

enum class TYearWork { Data, Vouchers };

inline constexpr quint8 kYearNextCreated = 0x01;     // Years.Create_Next_Year
inline constexpr quint8 kYearBalancesCarried = 0x20; // Years.Trans_Hesab

// The rule for a year's state.
bool YearTakesChanges(bool yearIsActive, quint8 yearStateFlags, TYearWork work);
// The rule for the active year (FDM0 and YearStateFlags); false without FDM0.
bool YearTakesChanges(TYearWork work = TYearWork::Data);

// What a command that changes data says when the year takes no changes.
inline const QString kMsgYearClosed = QStringLiteral("کاربر محترم ، براي سال مالي جاري سند اختتاميه صادر شده است\r\n"
                                                     "شما قادر به اصلاح اطلاعات در اين سال مالي نمي باشيد");

// A voucher's date against the active fiscal year: before its first day or after its last.
inline const QString kMsgBeforeYear = QStringLiteral("تاريخ سند نميتوان قبل از تاريخ شروع سال مالي باشد");
inline const QString kMsgAfterYear = QStringLiteral("تاريخ سند نميتوان بزرگتر از تاريخ پايان سال مالي باشد");
// The refusal of a voucher dated `date` (one of the two texts above), empty when the date
// lies inside the active year or the year's bounds are not known.
QString VoucherDateRefusal(const QDate& date);

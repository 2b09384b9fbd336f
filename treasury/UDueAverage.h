#pragma once
// The amount-weighted due date of a voucher's lines, as its print shows it ("راس گيري"):
// the printed receipt or payment, the averaging form and the issued voucher editor's print
// read the one routine and show "no rows" each with its own text.

#include <QList>
#include <QString>

struct TDueLine {
    QString date;      // Solar text "YYYY/MM/DD"
    double amount = 0;
};

struct TDueAverage {
    bool rows = false; // false: no line (or no amount) to average; days and date unset
    int days = 0;      // the weighted mean of the days from the base, halves to the even neighbour
    QString date;      // the base plus `days`, as a Solar text
};

// The average of the lines' due dates about `base` (the voucher date, a Solar text): each
// line's whole days from the base, negative when the base's text sorts after the line's.
TDueAverage DueDateAverage(const QString& base, const QList<TDueLine>& lines);

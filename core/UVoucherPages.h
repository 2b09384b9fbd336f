#pragma once
// The shared dialog's voucher pages that the voucher window asks (shell/ registers them in
// RegisterShareScreens, as it does the voucher-number choice of core/UDocumentIssue.h);
// unset, each answers as a dialog left without its OK.
//
//   if (const auto& ask = VoucherPagesPeer().newNumber)
//       if (const std::optional<int> n = ask(this)) ...

#include <QString>
#include <functional>
#include <optional>

class QWidget;

struct TVoucherNote {
    QString note;        // the voucher's description
    QString accountant;  // the accountant's name
};

// A destination of moved or copied lines: a voucher number, and whether it is "a new
// voucher when there is none" (else an open voucher picked from the list).
struct TVoucherDestination {
    int number = 0;
    bool fresh = false;
};

struct TVoucherPagesPeer {
    // " تعيين توضيحات سند  ": the voucher's note and accountant shown and edited; what was
    // confirmed, trimmed.
    std::function<std::optional<TVoucherNote>(QWidget* owner, const TVoucherNote& shown)> describe;
    // "ورود  شماره سند": the number of a new voucher, checked by the page.
    std::function<std::optional<int>(QWidget* owner)> newNumber;
    // The destination page of the voucher set (1 first, 2 second) under the caption.
    std::function<std::optional<TVoucherDestination>(QWidget* owner, int sanadKind, const QString& caption)> destination;
};
TVoucherPagesPeer& VoucherPagesPeer();

#pragma once
// The screens of later folders that the shared dialog's pages (shell/UShareForm.h) open:
// the voucher finder (ledger/) and the counter-party picker (parties/) fill these at
// start-up; the dialog calls them. Each is empty until then, and the page behaves as when
// the screen was closed without a choice.

#include "core/UTarafHesab.h"

#include <QString>
#include <functional>

class QWidget;

// The invoice kind whose screen opened the dialog (sale, purchase, purchase return, sale
// return): the invoice pages choose their headings and lists by it.
enum class ParentFormKind { FFo, FKh, FBKh, FBFo };

// The screens of later folders that the pages open; unset, the page behaves as when the
// screen was closed without a choice.
struct TShareFormPeers {
    // The voucher finder on its open vouchers of the set (1 main: page "find_open_sanad",
    // 2 second: "find_open_sanad2"), with the heading kPickerHeading, centred on the main
    // window, modal: the chosen voucher's M_Num as text, or empty text when not confirmed.
    std::function<QString(QWidget* owner, int sanadKind)> FindOpenSanad;
    // The counter-party picker (TFSelectTarafHesab, core/UTarafHesab.h) with the account
    // under the heading demandCode demanded and every kind of party listed: true when it was
    // confirmed, `selected` then its result.
    std::function<bool(QWidget* owner, const QString& demandCode, TTarafHesabValue& selected)> SelectTarafHesab;
};
TShareFormPeers& ShareFormPeers();

// The heading the voucher finder shows when the shared dialog opens it on the open vouchers.
inline const QString kPickerHeading = QStringLiteral("انتخاب سند حسابداري");

#pragma once
// The screens of later folders that the shared dialog's pages (shell/UShareForm.h) open:
// the voucher finder (ledger/), the counter-party picker (parties/) and the label-model
// editor (goods/labels/) fill these at start-up; the dialog calls them. Each is empty until
// then, and the page behaves as when the screen was closed without a choice.

#include "core/UTarafHesab.h"

#include <QString>
#include <functional>

class QWidget;

// A label sheet layout (a row of LabelPrint) as the label-model editor edits it. Null
// fonts and sizes are empty texts.
struct TLabelModel {
    int Row_Id = 0;
    QString L_Name;
    int L_WPage = 0, L_HPage = 0, L_Witdh = 0, L_Height = 0, L_FLeft = 0, L_FTop = 0, L_ColumnGap = 0, L_RowGap = 0,
        L_ColumnNo = 0;
    QString L_KNFont, L_KNSize, L_DecTFont, L_DecBFont, L_DecTSize, L_DecBSize;
};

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
    // The label-model editor filled from the model: true when confirmed (the model then
    // holds what was edited).
    std::function<bool(QWidget* owner, TLabelModel& model)> EditLabelModel;
};
TShareFormPeers& ShareFormPeers();

// The heading the voucher finder shows when the shared dialog opens it on the open vouchers.
inline const QString kPickerHeading = QStringLiteral("انتخاب سند حسابداري");

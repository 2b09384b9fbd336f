#pragma once
// TFCDF, "انتخاب کالا جهت صدور فاکتور": the documents an invoice being entered can be
// filled from, by mode (core/USourceChooser.h): dispatch notes (CDF_Havaleh) or receipts
// (CDF_Resid) entered without an invoice, of the invoice's party or of none; kept temporary
// invoices (CDF_Draft) and cancelled invoices (CDF_Deleted) of the invoice's kind, of any
// party; proformas (CDF_PishFactor) of one side and sales orders not yet converted
// (CDF_Sefaresh, with the origin buttons), of the invoice's party when it has one. The
// current document's lines are listed under it, its fields under the lists. "تائید" (or
// a double-click) closes with the current row; on an empty list its message, and the
// chooser stays. Esc cancels. It lists only: the caller copies the chosen document.

#include "core/USourceChooser.h"
#include "platform/db/Query.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
namespace grid {
class GridView;
}

inline const QString kMsgCdfNothing = QStringLiteral("هيچ موردي براي صدور وجود ندارد");

class TFCDF : public QDialog {
    Q_OBJECT
public:
    explicit TFCDF(QWidget* owner = nullptr, const TSourceChooserOpen& open = {});

    TSourceChooserOpen Open;
    QLabel* Label1;                  // the title
    grid::GridView* G_Heads;
    grid::GridView* G_Lines;
    QWidget* P_Origin;               // the sales orders' origin buttons
    QRadioButton *R_All, *R_App, *R_Web, *R_Apk;
    QStackedWidget* P_Fields;        // the fields under the lists: a note's, a draft's
    QLabel *L_Sender, *L_Receiver, *L_GhabzNote;
    QLabel *L_Total, *L_TDesc, *L_Note, *L_Items;
    QCheckBox* Chk_DelResource;
    QPushButton *B_Ok, *B_Cancel;
    db::Query MsQ1, MSQD;

    // The current row as the caller reads it.
    TSourceChoice Chosen() const;
    void Choose();
    // The header list again (the origin's condition of the sales orders).
    void Refresh();

private:
    bool notes() const;
    void showLines();
    QString origin() const;
};

void RegisterDraftScreens();

/*
 * Fills a read-only dialog with one final voucher at a time, using three stored procedures: QHeads
 * supplies numbers, dates and totals, QRows the lines of the chosen voucher, and QStep the order
 * for moving back and forward. The constructor builds the window and opens QHeads; FormShow then
 * picks the first head unless the number box already holds text. LoadVoucher is the one place that
 * changes the voucher on view: typing a number, stepping and the first showing all go through it.
 * It records the number in shownNumber_ only after the rows have opened, and printing relies on
 * that number and not on the box.
 */
#include "ledger/UEstandardSanad.h"

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "core/GeneralUnit.h"
#include "ledger/URep_StandardSanad.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/ShowWhole.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kMsgNoSuchVoucher = QStringLiteral("سندي با شماره مورد نظر وجود ندارد");

// AlignAbsolute stops Qt from mirroring the alignment in this right-to-left window, so the text
// lies against the left edge of its label, the side where the row goes on.
QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignLeading | Qt::AlignVCenter | Qt::AlignAbsolute);
    return l;
}

} // namespace

// The order is part of the contract: TFEstandardSanad puts its sums on columns by position. A
// column inserted before BEDEH means moving those positions too. The field name of the account
// name is a parameter because the data sets behind the views may call it differently.
QList<grid::GridColumn> StandardLayoutColumns(const QString& nameField)
{
    // Right to left: the row number at the right, the general account's sides at the left.
    return {{QStringLiteral("RADIF"), QStringLiteral("رج"), 35, true, true},
            {QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 105, true, true},
            {nameField, QStringLiteral("نام حساب"), 170, true, true},
            {QStringLiteral("NOTE"), QStringLiteral("شرح در سند"), 150, true, true},
            {QStringLiteral("Tafzil"), QStringLiteral("تفضيل"), 100, true, true},
            {QStringLiteral("Moein"), QStringLiteral("معين"), 100, true, true},
            {QStringLiteral("BEDEH"), QStringLiteral("کل - بدهکار"), 100, true, true},
            {QStringLiteral("BESTAN"), QStringLiteral("کل - بستانکار"), 100, true, true}};
}

// Widgets come first, then the data sets and the grid, then the connections, and the heads are
// read last. QRows stays closed here, since its voucher parameter is known only in LoadVoucher.
TFEstandardSanad::TFEstandardSanad(QWidget* owner) : TQxDialog(owner)
{
    setObjectName(QStringLiteral("FEstandardSanad"));
    setWindowTitle(QStringLiteral("مشاهده سند بصورت استاندارد"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);

    L_Title = ui::Named(new QLabel(QStringLiteral("شكل استاندارد سند"), this), "L_Title");
    QFont bold = L_Title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    L_Title->setFont(bold);
    L_Title->setAlignment(Qt::AlignCenter);
    root->addWidget(L_Title);

    auto* head = new QHBoxLayout;
    head->addWidget(caption(QStringLiteral("شماره سند :"), this));
    E_Number = ui::Named(new ui::DigitEdit(this), "E_Number");
    // Digits read left to right, so the box gets its own direction against the dialog's
    // right-to-left one; the date box does the same.
    E_Number->setLayoutDirection(Qt::LeftToRight);
    E_Number->setMaximumWidth(110);
    head->addWidget(E_Number);
    // Back is to the right in a right-to-left row.
    B_Prior = ui::Named(new QToolButton(this), "B_Prior");
    B_Prior->setArrowType(Qt::RightArrow);
    B_Prior->setToolTip(QStringLiteral("سند قبلي"));
    B_Next = ui::Named(new QToolButton(this), "B_Next");
    B_Next->setArrowType(Qt::LeftArrow);
    B_Next->setToolTip(QStringLiteral("سند بعدي"));
    head->addWidget(B_Prior);
    head->addWidget(B_Next);
    head->addSpacing(20);
    head->addWidget(caption(QStringLiteral("تاريخ :"), this));
    E_Date = ui::Named(new QLineEdit(this), "E_Date");
    E_Date->setReadOnly(true);
    // The date is only shown, so the box takes no focus and Tab passes over it; the two total
    // boxes below follow the same rule.
    E_Date->setFocusPolicy(Qt::NoFocus);
    E_Date->setLayoutDirection(Qt::LeftToRight);
    E_Date->setMaximumWidth(110);
    head->addWidget(E_Date);
    head->addStretch();
    head->addWidget(caption(QStringLiteral("جمع بدهکار :"), this));
    E_TBedeh = ui::Named(new ui::CurrencyEdit(this), "E_TBedeh");
    head->addWidget(caption(QStringLiteral("جمع بستانکار :"), this));
    E_TBestan = ui::Named(new ui::CurrencyEdit(this), "E_TBestan");
    for (ui::CurrencyEdit* e : {E_TBedeh, E_TBestan}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->SetDecimals(0);
        e->setMinimumWidth(140);
    }
    head->insertWidget(head->count() - 2, E_TBedeh);
    head->addWidget(E_TBestan);
    root->addLayout(head);

    QHeads.SetConnection(&FDM1->MSConnection1);
    QHeads.SetStoredProcName(QStringLiteral("FinalVoucherHeads"));
    QRows.SetConnection(&FDM1->MSConnection1);
    // Names are kept after their level's blanks: four go, the deeper levels stay indented.
    // An amount shows only in its level's column: the others stay empty.
    QRows.SetStoredProcName(QStringLiteral("StandardVoucherRows"));
    QStep.SetConnection(&FDM1->MSConnection1);
    QStep.SetStoredProcName(QStringLiteral("FinalVoucherSteps"));

    Grid = ui::Named(new grid::GridView(this), "cxGrid1");
    Grid->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    QList<grid::GridColumn> columns = StandardLayoutColumns(QStringLiteral("AccName"));
    // Positions 6 and 7 of StandardLayoutColumns, counted from 0, are BEDEH and BESTAN, the
    // general account's debit and credit. Only these two are summed: the subsidiary and detail
    // columns break down the same amounts, and adding them in would count money twice.
    columns[6].summary = grid::SummaryKind::Sum;
    columns[7].summary = grid::SummaryKind::Sum;
    Grid->SetColumns(columns);
    Grid->SetFooterVisible(true);
    Grid->SetFilterRowVisible(true);
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("ذخيره تنظيمات نمايش اطلاعات"), this, &TFEstandardSanad::SaveGridLayout);
        menu.exec(Grid->viewport()->mapToGlobal(at));
    });
    root->addWidget(Grid, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    B_Print = ui::Named(new QPushButton(QStringLiteral("چاپ    Ctrl+P"), this), "B_Print");
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت    Esc"), this), "B_Back");
    for (QPushButton* b : {B_Print, B_Back}) {
        // A QPushButton in a dialog is an auto-default button unless told otherwise, and Enter
        // could then press it. Enter belongs to the number box here.
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    root->addLayout(bottom);

    connect(E_Number, &QLineEdit::returnPressed, this, &TFEstandardSanad::LoadVoucher);
    connect(B_Prior, &QToolButton::clicked, this, &TFEstandardSanad::PriorVoucher);
    connect(B_Next, &QToolButton::clicked, this, &TFEstandardSanad::NextVoucher);
    connect(B_Print, &QPushButton::clicked, this, &TFEstandardSanad::PrintVoucher);
    connect(B_Back, &QPushButton::clicked, this, &QDialog::reject);
    auto* print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    connect(print, &QShortcut::activated, this, &TFEstandardSanad::PrintVoucher);
    // The finished signal comes with any result of the dialog, so the rows and heads are closed
    // whether it ends by the button, by Esc or by code.
    connect(this, &QDialog::finished, this, [this] {
        QRows.Close();
        QHeads.Close();
    });

    ApplyDefaultGridStyle(this);
    // If this read fails, QHeads stays inactive and the window still opens, empty. FormShow and
    // LoadVoucher therefore test Active() before they touch it.
    TryDatabase(objectName(), kMsgDbError, [this] { QHeads.Open(); });
}

// The saved layout is restored before the rows load, and the window is sized after that, because
// the size depends on the grid's final columns and contents. Text already in the number box is
// left as it is and is not loaded here.
void TFEstandardSanad::FormShow()
{
    Grid->RestoreLayout();
    if (E_Number->text().trimmed().isEmpty() && QHeads.Active() && !QHeads.IsEmpty()) {
        QHeads.First();
        E_Number->setText(QString::number(QHeads.FieldByName(u"M_Num").AsInteger()));
        LoadVoucher();
    }
    // Wide enough for the grid's columns, once they stand over the voucher's rows.
    ui::ShowWhole(*this, *Grid, ui::kPageRows);
    B_Print->setFocus();
}

// Looks the typed number up among the heads already read, then opens that voucher's rows. Text
// that is not a whole number, an inactive QHeads and an unknown number all end in the same
// message, with the box selected for a new try; the voucher shown before stays on view.
void TFEstandardSanad::LoadVoucher()
{
    const QString typed = E_Number->text().trimmed();
    bool found = false;
    TryDatabase(objectName(), kMsgDbError, [&] {
        bool ok = false;
        const int number = typed.toInt(&ok);
        if (!ok || !QHeads.Active() || !QHeads.Locate(u"M_Num", number))
            return;
        found = true;
        const QVariant date = QHeads.FieldByName(u"User_Date").Value();
        E_Date->setText(date.isNull() ? QString() : DateToFarsiStr(date.toDateTime()));
        E_TBedeh->SetValue(QHeads.FieldByName(u"T_BEDEH").AsCurrency());
        E_TBestan->SetValue(QHeads.FieldByName(u"T_BESTAN").AsCurrency());
        // A procedure's new parameter takes effect at its next opening, so the rows are closed,
        // bound and opened in this order. The user chooses by M_Num, while the rows are fetched by
        // the head's A_Num; the two must not be swapped.
        QRows.Close();
        BindParams(QRows, {{"Voucher", qint64(QHeads.FieldByName(u"A_Num").AsInteger())}});
        QRows.Open();
        // The grid is attached at the first successful load and keeps QRows from then on; later
        // loads only reopen the data set behind it.
        if (Grid->DataSet() != &QRows)
            Grid->SetDataSet(&QRows);
        // Set last, so a failure while opening the rows leaves the old number here. QRows is then
        // closed, which is why PrintVoucher tests the rows as well as the number.
        shownNumber_ = number;
    });
    if (!found) {
        ShowMsg(kMsgNoSuchVoucher);
        E_Number->setFocus();
        E_Number->selectAll();
    }
}

// Finds the neighbour of the number in the box and hands it to LoadVoucher. With the final
// vouchers 3, 5 and 8 and 5 in the box, -1 gives 3 and +1 gives 8. A target of 0 means there is
// nowhere to go, and the window stays unchanged.
void TFEstandardSanad::step(int by)
{
    int target = 0;
    if (!TryDatabase(objectName(), kMsgDbError, [&] {
            // Read anew at each step, so the neighbours come from the vouchers as they are now and
            // not as they were when the window opened.
            QStep.Close();
            QStep.Open();
            const int n = QStep.RecordCount();
            if (n <= 1)
                return;
            bool ok = false;
            const int current = E_Number->text().trimmed().toInt(&ok);
            if (ok && QStep.Locate(u"M_Num", current)) {
                if (by < 0)
                    QStep.Prior();
                else
                    QStep.Next();
            } else {
                // The box holds no number or one that is not in the list: either button then goes
                // to the last voucher, the one with the highest number.
                QStep.Last();
            }
            target = QStep.FieldByName(u"M_Num").AsInteger();
        })
        || target == 0)
        return;
    E_Number->setText(QString::number(target));
    LoadVoucher();
}

// Prints the voucher on view, whatever the box says: with 7 shown and 12 typed but not entered, 7
// is printed.
void TFEstandardSanad::PrintVoucher()
{
    if (shownNumber_ == 0 || !QRows.Active() || QRows.IsEmpty()) {
        ShowMsg(kMsgNoDataToPrint);
        return;
    }
    const QString name = FDM1->CreateSelectReport(QStringLiteral("Repsanad_s"));
    // An empty name or a template that does not load ends the command without a further message
    // from here.
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    // The template receives only the voucher's number, through the parameter NuSanad of its data
    // set Heads, so this must come after LoadReport and before the report is shown.
    FDM1->frxReport1.Params(QStringLiteral("Heads")).ByName(QStringLiteral("NuSanad")).SetAsInteger(shownNumber_);
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFEstandardSanad::SaveGridLayout() { Grid->SaveLayout(); }

// QLineEdit emits returnPressed and may still pass the key on to its parent, so the dialog
// swallows Enter here. Other keys go to QDialog, which closes the window on Esc.
void TFEstandardSanad::keyPressEvent(QKeyEvent* e)
{
    // Enter in the number box loads; elsewhere it presses nothing.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(e);
}


// The names are the keys under which the screens are found, so they must stay equal to what the
// callers ask for.
void RegisterStandardVoucherScreens()
{
    RegisterScreen<TFEstandardSanad>(QStringLiteral("TFEstandardSanad"));
    RegisterScreen<TFRep_StandardSanad>(QStringLiteral("TFRep_StandardSanad"));
}

/*
 * Shows the vouchers in a grid ordered by date and lets the user renumber them through a stored
 * procedure. The list is read once in the constructor, and showNote keeps the description label in
 * step with the current row through the dataset's signals. Renumber closes the list, runs the
 * operation and reads the list again, because the voucher numbers may all have changed. Typing in
 * the search box moves the current row without filtering anything.
 */
#include "ledger/USortSanad.h"

#include "core/GeneralUnit.h"
#include "core/UActivity.h"
#include "core/UBaseForm.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "ledger/UVoucherParts.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Describes the renumbering for RunOperation: the procedure, how its result is judged, the error
// text and the activity entry. The name Ref given there is also the parameter name that Renumber
// passes.
const TOperation kSortSanad{
    .procedure = QStringLiteral("SortSanad;1"),
    .success = TSuccess::NonNegative,
    .error = kMsgDbError,
    .errorDetail = true,
    .activity = {AcKindEdit, QStringLiteral("چینش اسناد"), QStringLiteral("Ref")},
};

const QString kSelectAll = QStringLiteral("انتخاب همه اسناد جهت تهيه روکش سند");
const QString kUnselectAll = QStringLiteral("عدم انتخاب همه اسناد جهت تهيه روکش");

} // namespace

// Builds the screen and reads the list at the end, once the grid, label and signals are in place.
// FDM1 is dereferenced, so the data module must exist already.
TFSortSanad::TFSortSanad(QWidget* owner) : TQxDialog(owner ? owner : ui::MainWindow())
{
    setObjectName(QStringLiteral("FSortSanad"));
    setWindowTitle(QStringLiteral("چينش اسناد حسابداري"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QHBoxLayout(this);
    auto* main = new QVBoxLayout;
    root->addLayout(main, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("جستجو شماره سند :"), this));
    E_Search = new ui::DigitEdit(this);
    E_Search->setObjectName(QStringLiteral("E_Search"));
    E_Search->setMaximumWidth(120);
    E_Search->installEventFilter(this);
    top->addWidget(E_Search);
    B_Sort = ui::Named(new QPushButton(QStringLiteral("چينش مجدد شماره اسناد پس از حذف اسناد خالي"), this), "B_Sort");
    B_SelectAll = ui::Named(new QPushButton(kSelectAll, this), "B_SelectAll");
    B_PrintCover = ui::Named(new QPushButton(QStringLiteral("چاپ روکش سند براي اسناد انتخاب شده"), this), "B_PrintCover");
    // Keeps Enter in the search box from clicking a button, above all the one that starts the
    // renumbering.
    for (QPushButton* b : {B_Sort, B_SelectAll, B_PrintCover}) {
        b->setAutoDefault(false);
        top->addWidget(b);
    }
    B_SelectAll->setEnabled(false);
    B_PrintCover->setEnabled(false);
    top->addStretch();
    main->addLayout(top);

    MsHeads.SetConnection(&FDM1->MSConnection1);
    // Selected is a constant false, so no tick comes from the table. M_Num -1 and -2 are left out,
    // and so is a row whose M_Num is null, since NOT IN is not true for null. Diff has no sign:
    // 500 against 700 gives 200, as does 700 against 500. Undated vouchers come last, and equal
    // dates are ordered by number.
    MsHeads.SetSQL(QStringLiteral(
        "SELECT false AS Selected, M_Num, A_Num, Note, Balance, Fiexd, T_BESTAN, T_BEDEH, "
        "abs(T_BESTAN - T_BEDEH)::dbo.money4 AS Diff, User_FDate AS S_Date, Locked_User "
        "FROM dbo.HeadS WHERE M_Num NOT IN (-1, -2) ORDER BY User_Date NULLS LAST, M_Num"));
    Grid = ui::Named(new grid::GridView(this), "Grid");
    Grid->SetColumns({{QStringLiteral("Selected"), QStringLiteral("انتخاب جهت تهيه روکش"), 145, true, true},
                      {QStringLiteral("T_BESTAN"), QStringLiteral("بستانکار"), 140, true, true, grid::SummaryKind::Sum},
                      {QStringLiteral("T_BEDEH"), QStringLiteral("بدهکار"), 140, true, true, grid::SummaryKind::Sum},
                      {QStringLiteral("S_Date"), QStringLiteral("تاريخ سند"), 90, true, true},
                      {QStringLiteral("M_Num"), QStringLiteral("شماره قديم"), 80, true, true}});
    Grid->SetFooterVisible(true);
    Grid->SetFilterRowVisible(true);
    Grid->Header()->setSectionsMovable(false);
    Grid->SetDataSet(&MsHeads);
    main->addWidget(Grid, 1);
    // L_Note is handed over here and showNote writes to it, so this must run before openList.
    main->addLayout(VoucherNoteRow(this, L_Note));

    auto* side = new QVBoxLayout;
    B_Refresh = ui::Named(new QPushButton(QStringLiteral("بروز رساني    F5"), this), "B_Refresh");
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت       Esc"), this), "B_Back");
    for (QPushButton* b : {B_Refresh, B_Back}) {
        b->setAutoDefault(false);
        side->addWidget(b);
    }
    side->addStretch();
    root->addLayout(side);
    ui::SetButtonResult(*B_Back, QDialog::Rejected);
    connect(B_Back, &QPushButton::clicked, this, &QDialog::reject);
    connect(B_Refresh, &QPushButton::clicked, this, &TFSortSanad::RefreshList);
    connect(B_Sort, &QPushButton::clicked, this, &TFSortSanad::Renumber);
    connect(B_SelectAll, &QPushButton::clicked, this, &TFSortSanad::ToggleSelectAll);
    connect(E_Search, &QLineEdit::textEdited, this, &TFSortSanad::search);
    // Moving to another row and resetting the dataset both change which description applies, so
    // both lead to showNote.
    connect(&MsHeads, &db::DataSet::CurrentChanged, this, &TFSortSanad::showNote);
    connect(&MsHeads, &db::DataSet::Reset, this, &TFSortSanad::showNote);
    openList();
    resize(760, 560);
}

// showNote is called even when opening failed, so that the label is then emptied.
void TFSortSanad::openList()
{
    TryDatabase(objectName(), kMsgDbError, [&] { MsHeads.Open(); });
    showNote();
}

// Checks for an open list with rows before reading Note; otherwise the label is blank.
void TFSortSanad::showNote()
{
    L_Note->setText(MsHeads.Active() && !MsHeads.IsEmpty() ? MsHeads.FieldByName(u"Note").AsString().trimmed() : QString());
}

// Looks up the number after each edit by the user. Empty text or a number too large for an int
// fails the conversion, and the current row stays where it is. While typing 125 the search tries
// 1, then 12, then 125.
void TFSortSanad::search()
{
    bool ok = false;
    const int number = E_Search->text().trimmed().toInt(&ok);
    if (ok && MsHeads.Active())
        MsHeads.Locate(u"M_Num", QVariantList{number});
}

void TFSortSanad::RefreshList()
{
    if (MsHeads.Active() && !MsHeads.IsEmpty())
        TryDatabase(objectName(), kMsgDbError, [&] { MsHeads.Refresh(); });
}

void TFSortSanad::ToggleSelectAll()
{
    // Kept for when the cover sheet is settled: the button stays disabled until then.
    allSelected_ = !allSelected_;
    B_SelectAll->setText(allSelected_ ? kUnselectAll : kSelectAll);
}

// Asks first, since vouchers without data are deleted before the rest are numbered anew; a refusal
// returns before the list is touched.
void TFSortSanad::Renumber()
{
    if (!AskYesNo(QStringLiteral("با انجام اين عمل در ابتدا سندهاي خالي (سندهاي بدون داده ) حذف شده \r\n"
                                 "و سپس تمامي اسناد بر اساس تاريخ آنها مجدداً شماره گذاري خواهند شـد.\r\n\r\n"
                                 "آيا مايل به انجام اين عمليات مي باشيد؟")))
        return;
    // The rows on show carry the old numbers and may include vouchers about to be deleted, so the
    // list is closed before the procedure runs.
    MsHeads.Close();
    if (!RunOperation(kSortSanad, {{QStringLiteral("Ref"), QStringLiteral("0")}}, objectName()).Ok())
        return;
    // Reached only when the operation succeeded; the list is then read afresh with the new
    // numbers.
    ShowMsg(QStringLiteral("عمليات مورد نظر به درستي انجام شد"));
    openList();
}

void TFSortSanad::FormShow()
{
    E_Search->setFocus();
}

// Only plain F5 refreshes; F5 with a modifier and all other keys go to QDialog, whose own handling
// closes the dialog on Escape.
void TFSortSanad::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5 && e->modifiers() == Qt::NoModifier) {
        RefreshList();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Enter or Down in the search box moves the focus to the grid, where the search has already made a
// matching voucher current. Returning true keeps the key from being handled a second time.
bool TFSortSanad::eventFilter(QObject* o, QEvent* e)
{
    if (o == E_Search && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            Grid->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void RegisterSortSanadScreen() { RegisterScreen<TFSortSanad>(QStringLiteral("TFSortSanad")); }

/*
 * Edits which accounts stand behind each line of a financial statement, through three linked
 * lists. showEvent opens MsLines, whose signals run lineChanged; that reloads the account tree and
 * the line's own list, and updateButtons then follows both. The button handlers check the current
 * rows and run one of the declared operations without touching the lists. Kind, fixed at
 * construction, goes into the line and list queries and each operation, so one dialog never mixes
 * the two statements.
 */
#include "reports/accounting/UCreateReport.h"

#include "core/UChanges.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "platform/grid/GridView.h"
#include "platform/grid/TreeGridView.h"
#include "platform/widgets/Boxes.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The operations announce this name and the constructor watches it; if the two differed, the list
// would no longer follow the writes.
const QString kLayoutTable = QStringLiteral("Rpt_Bill_D");

// A new account row of a line: numbered after the line's rows (or its base), its side the
// line's.
const TOperation kAddLayoutRow{
    .preset = TOpPreset::Create,
    .statement = QStringLiteral(
        "INSERT INTO dbo.Rpt_Bill_D (Rep_Kind, Item_Code, Item_PCode, Acc_Code, Item_Name, Kind_Mandeh, Can_Del, Sort_Nu) "
        "SELECT h.RepKind, coalesce((SELECT max(d.Item_Code) FROM dbo.Rpt_Bill_D d WHERE d.Rep_Kind = h.RepKind "
        "                            AND d.Item_PCode = h.Item_PCode), dbo.StatementLineBase(h.RepKind, h.Item_PCode)) + 1, "
        "       h.Item_PCode, :Acc_Code, left(:Item_Name, 100), CASE WHEN h.Mandeh_Kind THEN 1 ELSE 0 END, true, "
        "       coalesce((SELECT max(d.Sort_Nu) FROM dbo.Rpt_Bill_D d WHERE d.Rep_Kind = h.RepKind "
        "                 AND d.Item_PCode = h.Item_PCode), 1) + 1 "
        "FROM dbo.Rpt_Bill_H h WHERE h.RepKind = :Rep_Kind AND h.Item_PCode = CAST(:Item_PCode AS integer)"),
    .args = {"Rep_Kind", "Item_PCode", "Acc_Code", "Item_Name"},
    .keys = {{"ix_rpt_bill_d_acc", kMsgLayoutTwice}},
    .changes = {kLayoutTable},
};

// Can_Del is tested here as well as in RemoveOne, so a row that lost the flag after the list was
// read is not deleted.
const TOperation kRemoveLayoutRow{
    .preset = TOpPreset::Delete,
    .statement = QStringLiteral("DELETE FROM dbo.Rpt_Bill_D WHERE Rep_Kind = :Rep_Kind AND Item_Code = CAST(:Item_Code AS integer) "
                                "AND Can_Del"),
    .args = {"Rep_Kind", "Item_Code"},
    .changes = {kLayoutTable},
};

// Rows without Can_Del stay, so the line's list need not be empty afterwards.
const TOperation kRemoveLayoutLine{
    .preset = TOpPreset::Delete,
    .statement = QStringLiteral("DELETE FROM dbo.Rpt_Bill_D WHERE Rep_Kind = :Rep_Kind AND Item_PCode = CAST(:Item_PCode AS integer) "
                                "AND Can_Del"),
    .args = {"Rep_Kind", "Item_PCode"},
    .changes = {kLayoutTable},
};

// Takes the statement and the chart kind but no line, so it is not limited to the line shown. An
// outcome of 1 brings the done message; a failure and an error share one text.
const TOperation kStandardLayout{
    .procedure = QStringLiteral("Set_Rpt_Bill;1"),
    .args = {"Rep_Kind", "ChartKind"},
    .outcomes = {{1, kMsgLayoutStandardDone}},
    .failure = kMsgDeleteFailed,
    .error = kMsgDeleteFailed,
    .changes = {kLayoutTable},
};

} // namespace

// A kind other than 'S' is taken as 'T', so Kind holds one of these two values whatever the caller
// passes.
TFCreateReport::TFCreateReport(QWidget* owner, const TCreateReportOpen& open)
    : QDialog(owner), Kind(open.kind == QStringLiteral("S") ? QStringLiteral("S") : QStringLiteral("T"))
{
    setObjectName(QStringLiteral("FCreateReport"));
    setWindowTitle(QStringLiteral("تنظيم پارامترهاي گزارشات مالي"));
    setProperty("HelpContext", Kind == u"S" ? 20101410 : 20101411);
    setLayoutDirection(Qt::RightToLeft);
    for (db::Query* q : {&MsLines, &MsTree, &MsList})
        q->SetConnection(&FDM1->MSConnection1);
    MsLines.setObjectName(QStringLiteral("MsLines"));
    MsTree.setObjectName(QStringLiteral("MsTree"));
    MsList.setObjectName(QStringLiteral("MsList"));
    // Vaziat puts the line's side into words, creditor when Mandeh_Kind is true and debtor
    // otherwise. An added row takes the same flag over as Kind_Mandeh 1 or 0.
    MsLines.SetSQL(QStringLiteral("SELECT Item_PCode, Item_Name, Mandeh_Kind, "
                                  "CASE WHEN Mandeh_Kind THEN 'بستانکار' ELSE 'بدهکار' END AS Vaziat "
                                  "FROM dbo.Rpt_Bill_H WHERE visible AND RepKind = :RepKind ORDER BY Item_PCode"));
    // An account is offered by the first character of its code: if the line's groups were 1 and 2,
    // code 1101 would be listed and 3101 would not. The accounts under a group come along because
    // their codes begin with the group's.
    MsTree.SetSQL(QStringLiteral("SELECT Acc_Code, btrim(Acc_Name) AS Acc_Name, Acc_Level, Has_Child, P_Code, Desc_In_Sanad, "
                                 "CASE WHEN Acc_Level >= 2 THEN '1' ELSE '0' END AS true_code "
                                 "FROM dbo.Accounting_Code "
                                 "WHERE left(Acc_Code, 1) = ANY (dbo.StatementLineGroups(CAST(:Line AS integer), "
                                 "CAST(:ChartKind AS boolean))) ORDER BY Acc_Code"));
    // Item_Code settles the order of rows with equal Sort_Nu. The name shown is the one stored in
    // Rpt_Bill_D, which the add operation cuts to 100 characters.
    MsList.SetSQL(QStringLiteral("SELECT * FROM dbo.Rpt_Bill_D WHERE Rep_Kind = :Rep_Kind "
                                 "AND Item_PCode = CAST(:Item_PCode AS integer) ORDER BY Sort_Nu, Item_Code"));

    auto* root = new QHBoxLayout(this);
    auto* linesBox = new QGroupBox(QStringLiteral("آيتمهاي گزارش"), this);
    auto* ll = new QVBoxLayout(linesBox);
    GridLines = ui::Named(new grid::GridView(linesBox), "GridLines");
    GridLines->SetColumns({{QStringLiteral("Vaziat"), QStringLiteral("وضعيت"), 70, true, true},
                           {QStringLiteral("Item_Name"), QStringLiteral("نام"), 160, true, true}});
    GridLines->SetDataSet(&MsLines);
    ll->addWidget(GridLines);
    root->addWidget(linesBox, 2);

    auto* treeBox = new QGroupBox(QStringLiteral("سرفصل حسابها"), this);
    auto* tl = new QVBoxLayout(treeBox);
    TreeAcc = ui::Named(new grid::TreeGridView(treeBox), "TreeAcc");
    // The tree is built from the flat rows: P_Code names the Acc_Code of the row above.
    TreeAcc->SetTreeFields(QStringLiteral("Acc_Code"), QStringLiteral("P_Code"));
    TreeAcc->SetColumns({{QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 190, true, true},
                         {QStringLiteral("Acc_Name"), QStringLiteral("نام حساب"), 240, true, true}});
    TreeAcc->SetDataSet(&MsTree);
    tl->addWidget(TreeAcc);
    root->addWidget(treeBox, 4);

    auto* arrows = new QVBoxLayout;
    // The dialog runs right to left, so the list box, added last, lies to the left of the arrows:
    // ◄ points to it and ► away from it.
    BtnAdd = ui::Named(new QPushButton(QStringLiteral("◄"), this), "BtnAdd");
    BtnRemove = ui::Named(new QPushButton(QStringLiteral("►"), this), "BtnRemove");
    BtnRemoveAll = ui::Named(new QPushButton(QStringLiteral("►►"), this), "BtnRemoveAll");
    BtnAdd->setToolTip(QStringLiteral("اضافه کردن حساب"));
    BtnRemove->setToolTip(QStringLiteral("حذف حساب"));
    BtnRemoveAll->setToolTip(QStringLiteral("حذف همه حسابها"));
    arrows->addStretch(1);
    for (QPushButton* b : {BtnAdd, BtnRemove, BtnRemoveAll}) {
        b->setLayoutDirection(Qt::LeftToRight);
        arrows->addWidget(b);
    }
    arrows->addStretch(1);
    root->addLayout(arrows);

    auto* listBox = new QGroupBox(Kind == QStringLiteral("T") ? QStringLiteral("ليست تعيين شده براي ترازنامه")
                                                              : QStringLiteral("ليست تعيين شده براي سود و زيان"),
                                  this);
    listBox->setObjectName(QStringLiteral("ListBand"));
    auto* sl = new QVBoxLayout(listBox);
    GridList = ui::Named(new grid::GridView(listBox), "GridList");
    GridList->SetColumns({{QStringLiteral("Item_Name"), QStringLiteral("نام حساب"), 200, true, true},
                          {QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 120, true, true}});
    GridList->SetDataSet(&MsList);
    sl->addWidget(GridList, 1);
    auto* buttons = new QHBoxLayout;
    BtnStandard = ui::Named(new QPushButton(QStringLiteral("حالت استاندارد"), listBox), "BtnStandard");
    BtnClose = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), listBox), "BtnClose");
    buttons->addWidget(BtnStandard);
    buttons->addStretch(1);
    buttons->addWidget(BtnClose);
    sl->addLayout(buttons);
    root->addWidget(listBox, 3);
    // Push buttons in a QDialog are auto-default, so Enter pressed in a grid could click one of
    // them; with this off, Enter does not add, remove or reset anything by accident.
    for (QPushButton* b : {BtnAdd, BtnRemove, BtnRemoveAll, BtnStandard, BtnClose})
        b->setAutoDefault(false);

    // Both signals lead to lineChanged, which drops a call for the line it already shows.
    connect(&MsLines, &db::DataSet::CurrentChanged, this, [this] { lineChanged(); });
    connect(&MsLines, &db::DataSet::Reset, this, [this] { lineChanged(); });
    connect(BtnAdd, &QPushButton::clicked, this, &TFCreateReport::AddAccount);
    connect(TreeAcc, &QAbstractItemView::doubleClicked, this, &TFCreateReport::AddAccount);
    connect(BtnRemove, &QPushButton::clicked, this, &TFCreateReport::RemoveOne);
    connect(BtnRemoveAll, &QPushButton::clicked, this, &TFCreateReport::RemoveAll);
    connect(BtnStandard, &QPushButton::clicked, this, &TFCreateReport::Standard);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
    // The handlers leave the reload to this watch; without it an added or removed row would not
    // appear until the line changed.
    changes::Watch(this, {kLayoutTable}, [this](const QString&) { refreshList(); });
    resize(1250, 560);
}

// Reads the lines on the first show. Once MsLines is open a later show returns early, while a
// failed opening is tried again the next time.
void TFCreateReport::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (MsLines.Active())
        return;
    TryDatabase(objectName(), {}, [this] {
        // Emptied first, so a second attempt after a failure does not append the lengths twice and
        // shift the levels.
        levelLengths_.clear();
        for (const auto& r : FDM1->MSConnection1.Execute(QStringLiteral("SELECT Lvl_Len FROM dbo.Accounting_Lvl ORDER BY Acc_Lvl")).rows)
            levelLengths_ << r.at(0).toInt();
        MsLines.ParamByName(u"RepKind").SetAsString(Kind);
        MsLines.Open();
    });
    GridLines->setFocus();
}

// Gives 0 when there is no current line. AddAccount refuses that value, and lineChanged and
// refreshList pass it to their queries as it is.
int TFCreateReport::CurrentLine() const
{
    return MsLines.Active() && !MsLines.IsEmpty() ? MsLines.FieldByName(u"Item_PCode").AsInteger() : 0;
}

// Reloads the tree and the list for the current line. shownLine_ starts at -1, which differs from
// the 0 of an empty statement, so the first call runs; the Active test lets a tree that failed to
// open be tried again for the same line.
void TFCreateReport::lineChanged()
{
    const int line = CurrentLine();
    if (line == shownLine_ && MsTree.Active())
        return;
    shownLine_ = line;
    TryDatabase(objectName(), {}, [&] {
        MsTree.Close();
        MsTree.ParamByName(u"Line").SetAsInteger(line);
        MsTree.ParamByName(u"ChartKind").SetAsBoolean(CompanyOptions().Accountingkind);
        MsTree.Open();
    });
    // Comes after the tree, because refreshList ends in updateButtons, which looks at both
    // queries.
    refreshList();
}

// Reopens the list for the current line, after a change of line or an announced write, and sets
// the buttons to match.
void TFCreateReport::refreshList()
{
    TryDatabase(objectName(), {}, [&] {
        MsList.Close();
        MsList.ParamByName(u"Rep_Kind").SetAsString(Kind);
        MsList.ParamByName(u"Item_PCode").SetAsInteger(CurrentLine());
        MsList.Open();
    });
    updateButtons();
}

// An enabled BtnRemove means that the list has rows, not that the current one may go; RemoveOne
// tests Can_Del itself.
void TFCreateReport::updateButtons()
{
    BtnAdd->setEnabled(MsTree.Active() && !MsTree.IsEmpty());
    const bool rows = MsList.Active() && !MsList.IsEmpty();
    BtnRemove->setEnabled(rows);
    BtnRemoveAll->setEnabled(rows);
}

// Tests the tree's account in turn: a group, already chosen, a sub-account chosen, a parent
// chosen. The first hit shows its message and ends the call. A duplicate stored after the list was
// read is caught by the index named in kAddLayoutRow, with the same message as here.
void TFCreateReport::AddAccount()
{
    // A double click on the tree comes here without passing the button, so its enabled state
    // cannot be relied on.
    if (!MsTree.Active() || MsTree.IsEmpty() || CurrentLine() == 0)
        return;
    const QString code = MsTree.FieldByName(u"Acc_Code").AsString().trimmed();
    const QString name = MsTree.FieldByName(u"Acc_Name").AsString().trimmed();
    // A code as long as the first level's is a group: if that length were 1, code 1 would be
    // refused and 11 would go on. When no lengths were read the test is skipped.
    if (!levelLengths_.isEmpty() && code.size() == levelLengths_.first()) {
        ShowMsg(kMsgLayoutGroup);
        return;
    }
    // Reads the list by row index and leaves its current row where the user put it.
    QStringList chosen;
    for (int r = 0; r < MsList.RecordCount(); ++r)
        chosen << MsList.ViewValue(r, MsList.FieldByName(u"Acc_Code").Index()).toString().trimmed();
    if (chosen.contains(code)) {
        ShowMsg(kMsgLayoutTwice);
        return;
    }
    // An equal code was turned away above, so a match here is longer and therefore a sub-account:
    // with 1101 in the list, 11 stops here.
    for (const QString& c : chosen)
        if (c.startsWith(code)) {
            ShowMsg(kMsgLayoutChildChosen);
            return;
        }
    // The parents: the code's prefixes at the full lengths of the levels above it, from
    // the general level down.
    for (int i = levelLengths_.size() - 1; i >= 1; --i) {
        // With lengths 1, 2, 4 and 6 and code 110102, length 6 is skipped as not shorter, then
        // 1101 and 11 are looked up. The loop ends before the first length, since a group cannot
        // be added above.
        const int len = levelLengths_.at(i);
        if (len < code.size() && chosen.contains(code.left(len))) {
            ShowMsg(kMsgLayoutParentChosen);
            return;
        }
    }
    RunOperation(kAddLayoutRow,
                 {{QStringLiteral("Rep_Kind"), Kind}, {QStringLiteral("Item_PCode"), CurrentLine()},
                  {QStringLiteral("Acc_Code"), code}, {QStringLiteral("Item_Name"), name}},
                 objectName());
}

// Removes the list's current row. A row without Can_Del gets a message here, as the statement
// alone would pass over it without deleting.
void TFCreateReport::RemoveOne()
{
    if (!MsList.Active() || MsList.IsEmpty())
        return;
    if (!MsList.FieldByName(u"Can_Del").AsBoolean()) {
        ShowMsg(kMsgLayoutCannotRemove);
        return;
    }
    RunOperation(kRemoveLayoutRow,
                 {{QStringLiteral("Rep_Kind"), Kind}, {QStringLiteral("Item_Code"), MsList.FieldByName(u"Item_Code").AsInteger()}},
                 objectName());
}

// Does not look at Can_Del, because the current row says nothing about the others; the statement's
// own condition sorts them out.
void TFCreateReport::RemoveAll()
{
    if (!MsList.Active() || MsList.IsEmpty())
        return;
    RunOperation(kRemoveLayoutLine, {{QStringLiteral("Rep_Kind"), Kind}, {QStringLiteral("Item_PCode"), CurrentLine()}},
                 objectName());
}

// Asks first, since the line lists are replaced; an answer other than Yes changes nothing. The
// chart kind sent is the company option that lineChanged uses for the tree, so the restored layout
// and the offered accounts follow one chart.
void TFCreateReport::Standard()
{
    if (AskMsg(kMsgLayoutAskStandard, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    RunOperation(kStandardLayout, {{QStringLiteral("Rep_Kind"), Kind}, {QStringLiteral("ChartKind"), CompanyOptions().Accountingkind}},
                 objectName());
}

void RegisterCreateReportScreen()
{
    // Each of the two names opens the same class with its own kind, which the constructor turns
    // into Kind.
    RegisterScreen<TFCreateReport, TCreateReportOpen>(QStringLiteral("TFCreateReport"),
                                                      {{"CreateReportTaraznameh", {.kind = QStringLiteral("T")}},
                                                       {"CreateReportBill", {.kind = QStringLiteral("S")}}});
}

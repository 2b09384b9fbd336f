/*
 * Runs one screen for four kinds of treasury item: a page that lists the items and a page with the
 * account statement of the chosen one, the kind deciding table, words, rights and columns.
 * RefreshStatement is the centre of the second page: opening the details, the refresh buttons,
 * saving the ticks and a print of changed dates all go through it. It leaves the account in
 * SelectedAccCode, the totals in Sums and the account's nature in AccStatus, which the colours,
 * the labels and the print read afterwards. TEST_MOD is set while the statement may no longer
 * match its dates, and makes the next print load it again.
 */
#include "treasury/UTreasuryList.h"

#include "core/FiscalYear.h"
#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UPrintButton.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "core/UYearRule.h"
#include "ledger/UArticleSource.h"
#include "ledger/USanad.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// What the three screens say and use, by kind.
struct TListWords {
    const char* form;         // the MDI child's name
    QString caption;
    QString what;             // "صندوق"
    QString statementPage;
    QString search;
    // Names for exported data. The statement's is only the beginning: the item's name is appended
    // to it, hence the trailing space.
    QString exportList, exportStatement;
    // Names looked up in the kind's print template: the report group, the query whose parameters
    // are filled, and the text objects for name, code and end date. They follow each template's
    // own spelling, so the end date is TADate, TaDate or taDate by kind.
    QString reportGroup, reportQuery, nameObject, codeObject, toDateObject;
    QString confirmDelete;
    QString gone;             // a change of an item deleted meanwhile
    // The footer format of the debit and credit sums. The income statement has a shorter one,
    // without the currency word.
    QString sumFormat;
};

// The tables are static, built on the first call and kept for the whole run, so the screen may
// hold the returned reference. Income is the case left after the switch, which also gives the
// function a return value on that path.
const TListWords& words(TTreasuryKind kind)
{
    static const TListWords sandogh{"FSandogh", QStringLiteral("تعريف و ايجاد صندوق"), QStringLiteral("صندوق"),
                                    QStringLiteral("صورت حساب صندوق"), QStringLiteral("جستجوي نام صندوق:"),
                                    QStringLiteral("لیست صندوق ها"), QStringLiteral("صورت حساب صندوق "),
                                    QStringLiteral("Rep_Sandogh"), QStringLiteral("MsSandogh"), QStringLiteral("SName"),
                                    QStringLiteral("SCode"), QStringLiteral("TADate"),
                                    QStringLiteral("مطمئن به حذف اين صندوق هستيد؟"),
                                    QStringLiteral("اطلاعات صندوق مورد نظر حذف شده است"),
                                    QStringLiteral("###,###,###,###,###,###,###.ريال")};
    static const TListWords hazineh{"FHazineh", QStringLiteral("تعريف و ايجاد هزينه ها"), QStringLiteral("هزينه"),
                                    QStringLiteral("صورت حساب هزينه"), QStringLiteral("جستجوي نام هزينه:"),
                                    QStringLiteral("لیست هزینه ها"), QStringLiteral("صورت حساب هزينه "),
                                    QStringLiteral("Rep_Hazineh"), QStringLiteral("Hazieneh"), QStringLiteral("HName"),
                                    QStringLiteral("HCode"), QStringLiteral("TaDate"),
                                    QStringLiteral("مطمئن به حذف اين هزينه هستيد؟"),
                                    QStringLiteral("اطلاعات هزينه مورد نظر حذف شده است"),
                                    QStringLiteral("###,###,###,###,###,###,###.ريال")};
    static const TListWords daramad{"FDaramad", QStringLiteral("تعريف و ايجاد درآمد"), QStringLiteral("درآمد"),
                                    QStringLiteral("صورت حساب درآمد"), QStringLiteral("جستجوي نام درآمد:"),
                                    QStringLiteral("لیست درآمد ها"), QStringLiteral("صورت حساب درآمد "),
                                    QStringLiteral("Rep_Daramad"), QStringLiteral("Daramad"), QStringLiteral("DName"),
                                    QStringLiteral("DCode"), QStringLiteral("taDate"),
                                    QStringLiteral("مطمئن به حذف اين درآمد هستيد؟"),
                                    QStringLiteral("اطلاعات درآمد مورد نظر حذف شده است"),
                                    QStringLiteral("###,###,###,###,###")};
    static const TListWords bank{"FBank", QStringLiteral("تعريف و کارکرد بانک"), QStringLiteral("بانک"),
                                 QStringLiteral("صورت حساب بانک"), QStringLiteral("جستجوي نام بانک:"),
                                 QStringLiteral("لیست بانک ها "), QStringLiteral("صورت حساب بانک "),
                                 QStringLiteral("Rep_Bank"), QStringLiteral("MsBank"), QStringLiteral("BName"),
                                 QStringLiteral("BCode"), QStringLiteral("TaDate"),
                                 QStringLiteral("مطمئن به حذف اين بانک هستيد؟"),
                                 QStringLiteral("اطلاعات بانک مورد نظر حذف شده است"),
                                 QStringLiteral("###,###,###,###,###,###,###.ريال")};
    switch (kind) {
    case TTreasuryKind::Bank:
        return bank;
    case TTreasuryKind::Sandogh:
        return sandogh;
    case TTreasuryKind::Hazineh:
        return hazineh;
    case TTreasuryKind::Daramad:
        break;
    }
    return daramad;
}

// Gives a reference to the kind's rights in UserAccess, not a copy. The checks set up in the
// constructor keep it and so see the rights as they stand when a command is tried.
const AccessToTaarif& rights(TTreasuryKind kind)
{
    return kind == TTreasuryKind::Bank      ? UserAccess.F_Bank
           : kind == TTreasuryKind::Sandogh ? UserAccess.F_Sandogh
           : kind == TTreasuryKind::Hazineh ? UserAccess.F_Hazineh
                                            : UserAccess.F_Daramad;
}

const QString& visibility(TTreasuryKind kind)
{
    return kind == TTreasuryKind::Bank      ? Session().VisBank
           : kind == TTreasuryKind::Sandogh ? Session().VisSandogh
           : kind == TTreasuryKind::Hazineh ? Session().VisHazineh
                                            : Session().VisDaramad;
}

// A framed label for a value. Amounts get more width and stand at the left, other texts at the
// right; AlignAbsolute keeps Qt from swapping the two sides in a right-to-left layout.
QLabel* valueLabel(QWidget* parent, const char* name, bool number = false)
{
    auto* l = ui::Named(new QLabel(parent), name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(number ? 130 : 60);
    l->setAlignment((number ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute | Qt::AlignVCenter);
    return l;
}

// The warning style of a balance against the account's nature, and the colour of an
// unticked line's balance.
const QColor kWarnBack(255, 79, 79), kWarnText(128, 0, 64), kUntickedText(128, 0, 0);

} // namespace

// Builds the list page, then the statement page, then the rights, and opens the list query near
// the end, when its text, columns and parameter are in place. The statement stays without rows
// until an item's details are asked for.
TFTreasuryList::TFTreasuryList(QWidget* owner, TTreasuryKind kind)
    : TListForm(owner, CmdNew | CmdEdit | CmdDelete | CmdRefresh | CmdPrint), kind_(kind)
{
    const TListWords& w = words(kind);
    const TTreasuryKindInfo& k = TreasuryKind(kind);
    // The object name does more than name the window: database errors are reported under it and
    // the statement grid's saved layout is kept by it, so changing it separates users from their
    // saved layouts.
    setObjectName(QString::fromLatin1(w.form));
    setWindowTitle(w.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    PageControl->setTabText(0, QStringLiteral("مشاهده اطلاعات"));
    PageControl->setTabText(1, w.statementPage);
    L_Search->setText(w.search);
    E_Search->setMaxLength(50);
    B_New->setText(QStringLiteral("جدید   F2"));
    B_Edit->setText(QStringLiteral("اصلاح    F4"));
    B_Delete->setText(QStringLiteral("حذف    F3"));
    // Printing belongs to the statement page, which has a button of its own below; the list's
    // print button is therefore hidden.
    B_Print->setVisible(false);
    B_Export = ui::Named(new QToolButton(Tb_List), "B_Export");
    B_Export->setText(QStringLiteral("استخراج داده ها"));
    B_Export->setPopupMode(QToolButton::InstantPopup);
    B_Export->setMenu(NewExportMenu(B_Export, [this](grid::ExportFormat f) { ExportUnderSwitch(*Grid, f, this); }));
    if (auto* l = qobject_cast<QBoxLayout*>(Tb_List->layout()))
        l->addWidget(B_Export, 0, Qt::AlignLeading);

    // The list: the items the session's visibility list lets through.
    MSList.SetConnection(&company());
    // Table and column names cannot be bound as parameters, so they come from the fixed table of
    // kinds; the visibility list is bound. Sorting by length first puts number codes of different
    // lengths in number order: 9 comes before 10, where plain text order would put 10 first.
    MSList.SetSQL(QStringLiteral("SELECT * FROM dbo.%1 WHERE dbo.SessionSees('Vi_%1', :Vi, %2_Code) ORDER BY length(%2_Code), %2_Code")
                      .arg(k.table, k.prefix));
    SetListDataSet(&MSList, field("Code"));
    SetSearchField(field("Name"), w.search);
    (new TPatternBox(E_Search, Grid, this))->SetTarget(&MSList, field("Name"));
    if (kind == TTreasuryKind::Bank)
        Grid->SetColumns({{field("Code"), QStringLiteral("کد بانک"), 80},
                          {field("Name"), QStringLiteral("نام بانک"), 180},
                          {field("Shobe"), QStringLiteral("نام شعبه"), 140},
                          {field("Jary"), QStringLiteral("شماره حساب"), 130},
                          {field("Acc_Code"), QStringLiteral("کد حسابداري جاري بانک"), 140},
                          {field("BYMojody"), QStringLiteral("موجودي اوليه"), 120, false}});
    else
        Grid->SetColumns({{field("Code"), QStringLiteral("کد ") + w.what, 90},
                          {field("Name"), QStringLiteral("نام ") + w.what, 220},
                          {field("Note"), QStringLiteral("شرح"), 220},
                          {field("Acc_Code"), QStringLiteral("کد حسابداري "), 130}});
    Grid->SetExportName([w] { return w.exportList; });
    WatchTables({k.table});

    // The statement page.
    RepStatement.setObjectName(QStringLiteral("Rep") + k.table);
    // Gives the statement table its columns before the grid further down is bound to it;
    // RefreshStatement fills it later.
    CreateAccStatementTable(RepStatement);
    L_Code = valueLabel(Tb_Detail, "L_Code");
    L_Name = valueLabel(Tb_Detail, "L_Name");
    L_Name->setMinimumWidth(200);
    E_FromDate = ui::Named(new ui::SolarDateEdit(Tb_Detail, ui::SolarDateEdit::Entry::MonthAndDay), "E_FromDate");
    E_ToDate = ui::Named(new ui::SolarDateEdit(Tb_Detail, ui::SolarDateEdit::Entry::MonthAndDay), "E_ToDate");
    // A solar date reads year, month, day from the left. The fixed direction keeps that order
    // inside a right-to-left window.
    for (QWidget* b : std::initializer_list<QWidget*>{E_FromDate, E_ToDate})
        b->setLayoutDirection(Qt::LeftToRight);
    B_Refresh = ui::Named(new QPushButton(QStringLiteral("بروز رساني   F5"), Tb_Detail), "B_Refresh");
    // The button runs the print command instead of calling PrintList, so the right set for
    // CmdPrint holds for it too.
    B_PrintStatement = NewPrintButton(Tb_Detail, [this] { RunCommand(CmdPrint); },
                                      [this](grid::ExportFormat f) { ExportUnderSwitch(*G_Statement, f, this); },
                                      QStringLiteral(" چاپ گزارش  Ctrl+P"));
    B_PrintStatement->setObjectName(QStringLiteral("B_PrintStatement"));
    BF_Bedeh = valueLabel(Tb_Detail, "BF_Bedeh", true);
    BF_Bestan = valueLabel(Tb_Detail, "BF_Bestan", true);
    BF_Mandeh = valueLabel(Tb_Detail, "BF_Mandeh", true);
    BF_Tash = valueLabel(Tb_Detail, "BF_Tash");
    G_Statement = grid::NewBoundGrid(Tb_Detail, "G_Statement", &RepStatement,
                                     {{QStringLiteral("M_Num"), QStringLiteral("سند"), 60, true, true},
                                      {QStringLiteral("NuMoney"), QStringLiteral("وجه"), 60, true, true},
                                      {QStringLiteral("ShDate"), QStringLiteral("تاريخ سند"), 80, true, true},
                                      {QStringLiteral("NOTE"), QStringLiteral("شرح سند"), 240, true, true},
                                      {QStringLiteral("S_Bedeh"), QStringLiteral("بدهکار"), 120, true, true,
                                       grid::SummaryKind::Sum, w.sumFormat},
                                      {QStringLiteral("S_Bestan"), QStringLiteral("بستانکار"), 120, true, true,
                                       grid::SummaryKind::Sum, w.sumFormat},
                                      {QStringLiteral("Tash"), QStringLiteral("تشخيص"), 45, true, true},
                                      {QStringLiteral("Mandeh"), QStringLiteral("مانده حساب"), 120, true, true},
                                      {QStringLiteral("RecVerify"), QStringLiteral("چك"), 35, true, kind == TTreasuryKind::Daramad}});
    G_Statement->SetFooterVisible(true);
    G_Statement->SetFilterRowVisible(true);
    // The tick is the one value a user changes in the grid, and in the income statement not even
    // that.
    G_Statement->SetEditable(kind != TTreasuryKind::Daramad);
    G_Statement->setSelectionMode(QAbstractItemView::ExtendedSelection);
    G_Statement->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid::InstallGridMenu(*G_Statement);
    G_Statement->SetExportRight([] { return HasGroupWorkFlag(GW_CanExporteport); });
    // The name is put together when an export asks for it, so it carries the item shown at that
    // moment, not the one shown when the screen was built.
    G_Statement->SetExportName([this, w] { return w.exportStatement + L_Name->text(); });
    // Cash box and bank statements keep the user's layout of the columns. The same condition
    // guards the restore at the end of the constructor, and the two have to stay alike.
    if (kind == TTreasuryKind::Sandogh || kind == TTreasuryKind::Bank)
        G_Statement->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    // A balance on the side against the account's nature: the warning style.
    G_Statement->SetRowColours([this](const db::DataSet& ds, int row, QColor& back, QColor& text) {
        // Tash tells the side of the row's running balance and AccStatus the side that is natural
        // for the account. AccStatus is read through the screen at each painting, so the account
        // loaded last decides. False leaves the row in its normal colours.
        if (!AgainstNature(ds.ViewValue(row, ds.FieldByName(u"Tash").Index()).toString(), AccStatus))
            return false;
        back = kWarnBack;
        text = kWarnText;
        return true;
    });
    G_Statement->SetCellTextColour([this](const db::DataSet& ds, int row, const db::Field& f) {
        // Touches one cell of a row, the running balance, and only while the colour choice is on
        // and the row has no tick. An invalid colour means that the normal one stays.
        if (!CheckItemColor || f.FieldName().compare(u"Mandeh", Qt::CaseInsensitive) != 0
            || ds.ViewValue(row, ds.FieldByName(u"RecVerify").Index()).toBool())
            return QColor();
        return kUntickedText;
    });

    PBottom = ui::Named(new QTabWidget(Tb_Detail), "PBottom");
    auto* balance = new QWidget;
    {
        auto* g = new QGridLayout(balance);
        L_SumBedeh = valueLabel(balance, "L_SumBedeh", true);
        L_SumBestan = valueLabel(balance, "L_SumBestan", true);
        L_Mandeh = valueLabel(balance, "L_Mandeh", true);
        L_SelBedeh = valueLabel(balance, "L_SelBedeh", true);
        L_SelBestan = valueLabel(balance, "L_SelBestan", true);
        L_SelMandeh = valueLabel(balance, "L_SelMandeh", true);
        // Each caption and its value take one grid column apiece, so three pairs fill columns 0 to
        // 5. That is why the heading between the two rows spans six columns.
        int col = 0;
        for (auto [caption, l] : std::initializer_list<std::pair<const char*, QLabel*>>{
                 {"بدهکار :", L_SumBedeh}, {"بستانکار :", L_SumBestan}, {"مانده :", L_Mandeh}}) {
            g->addWidget(new QLabel(QString::fromUtf8(caption), balance), 0, col++);
            g->addWidget(l, 0, col++);
        }
        g->addWidget(new QLabel(QStringLiteral("جمع رديف هاي انتخابي "), balance), 1, 0, 1, 6);
        col = 0;
        for (auto [caption, l] : std::initializer_list<std::pair<const char*, QLabel*>>{
                 {"بدهکار :", L_SelBedeh}, {"بستانکار :", L_SelBestan}, {"مانده :", L_SelMandeh}}) {
            g->addWidget(new QLabel(QString::fromUtf8(caption), balance), 2, col++);
            g->addWidget(l, 2, col++);
        }
    }
    PBottom->addTab(balance, QStringLiteral("نمايش مانده Ctrl+1"));
    auto* verify = new QWidget;
    {
        auto* h = new QHBoxLayout(verify);
        Ch_Verify = ui::Named(new QCheckBox(QStringLiteral(" مغايرت گيري"), verify), "Ch_Verify");
        Rg_ViewKind = ui::Named(new ui::RadioGroup(QStringLiteral("نوع نمايش"),
                                                   {QStringLiteral("تمام آيتم ها"), QStringLiteral("آيتم هاي مغايرت گيري نشده"),
                                                    QStringLiteral("آيتم هاي مغايرت گيري شده")},
                                                   verify),
                                "Rg_ViewKind");
        Rg_ViewKind->SetItemIndex(0);
        Ch_Color = ui::Named(new QCheckBox(QStringLiteral("نمايش آيتمهاي چك نشده با رنگ ديگر"), verify), "Ch_Color");
        Rg_MarkAll = ui::Named(new ui::RadioGroup({}, {QStringLiteral("انتخاب تمام آيتمها به عنوان بدون مغايرت"),
                                                       QStringLiteral("انتخاب تمام آيتمها به عنوان مغايـــــــــــر")},
                                                  verify),
                               "Rg_MarkAll");
        B_SaveVerify = ui::Named(new QPushButton(QStringLiteral("ذخيره رفع مغايرت جاري"), verify), "B_SaveVerify");
        B_RefreshView = ui::Named(new QPushButton(QStringLiteral("بروز رساني نمايش"), verify), "B_RefreshView");
        h->addWidget(Ch_Verify);
        h->addWidget(Rg_ViewKind);
        h->addWidget(Ch_Color);
        h->addWidget(Rg_MarkAll);
        auto* v = new QVBoxLayout;
        v->addWidget(B_SaveVerify);
        v->addWidget(B_RefreshView);
        h->addLayout(v);
        h->addStretch();
        // The income statement's ticks change only by the mark-all choices.
        B_SaveVerify->setVisible(kind != TTreasuryKind::Daramad);
        B_RefreshView->setVisible(kind != TTreasuryKind::Daramad);
    }
    PBottom->addTab(verify, QStringLiteral("مغايرت گيري  Ctrl+2"));

    {
        auto* root = new QVBoxLayout(Tb_Detail);
        auto* head = new QGridLayout;
        head->addWidget(new QLabel(QStringLiteral("کد ") + w.what + QStringLiteral(" :"), Tb_Detail), 0, 0);
        head->addWidget(L_Code, 0, 1);
        head->addWidget(new QLabel(QStringLiteral("نام ") + w.what + QStringLiteral(" :"), Tb_Detail), 0, 2);
        head->addWidget(L_Name, 0, 3, 1, 3);
        head->addWidget(new QLabel(QStringLiteral("از تاريخ  :"), Tb_Detail), 1, 0);
        head->addWidget(E_FromDate, 1, 1);
        head->addWidget(new QLabel(QStringLiteral("تا تاريخ  :"), Tb_Detail), 1, 2);
        head->addWidget(E_ToDate, 1, 3);
        head->addWidget(B_Refresh, 1, 4);
        head->addWidget(B_PrintStatement, 1, 5);
        auto* bf = new QGroupBox(QStringLiteral("نقل حساب از قبل :"), Tb_Detail);
        auto* bfl = new QHBoxLayout(bf);
        for (auto [caption, l] : std::initializer_list<std::pair<const char*, QLabel*>>{
                 {"بدهکار :", BF_Bedeh}, {"بستانکار :", BF_Bestan}, {"مانده :", BF_Mandeh}}) {
            bfl->addWidget(new QLabel(QString::fromUtf8(caption), bf));
            bfl->addWidget(l, 1);
        }
        bfl->addWidget(BF_Tash);
        root->addLayout(head);
        root->addWidget(bf);
        root->addWidget(G_Statement, 1);
        root->addWidget(PBottom);
    }
    // The column widths above plus 30 to spare: 60 + 60 + 80 + 240 + 360 + 45 + 35 + 30 = 910. The
    // widths are repeated here by hand, so a change of a column has to be carried over.
    G_Statement->setMinimumWidth(60 + 60 + 80 + 240 + 3 * 120 + 45 + 35 + 30);

    connect(B_Refresh, &QPushButton::clicked, this, &TFTreasuryList::RefreshStatement);
    // Qt raises textEdited for the user's own typing, not for a text set by code. A typed date
    // thus marks the statement as stale, and the next print loads it again.
    connect(E_FromDate, &QLineEdit::textEdited, this, [this] { TEST_MOD = true; });
    connect(E_ToDate, &QLineEdit::textEdited, this, [this] { TEST_MOD = true; });
    E_FromDate->installEventFilter(this);
    E_ToDate->installEventFilter(this);
    G_Statement->installEventFilter(this);
    connect(G_Statement, &QAbstractItemView::doubleClicked, this, [this] { DrillDown(); });
    // The connection is to the selection model the grid has now. It has to follow the binding of
    // the grid, since a view that gets another model also gets another selection model.
    connect(G_Statement->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { updateSelectedSums(); });
    connect(Ch_Verify, &QCheckBox::clicked, this, [this](bool on) {
        // A user without the right gets the tick taken back and the refusal shown; the mode itself
        // is not touched.
        if (on && !mayVerify()) {
            Ch_Verify->setChecked(false);
            ShowRefusal(TRefusal::Operation);
            return;
        }
        setVerifyMode(on);
    });
    connect(Rg_ViewKind, &ui::RadioGroup::Changed, this, [this](int i) {
        // The captions' order and the stored values differ: choice 1 (not reconciled) is stored as
        // 2, choice 2 (reconciled) as 1, and the first choice as 0. RefreshStatement and PrintList
        // both read the stored values. The rows on the screen stay as they are until the next
        // refresh.
        ViewVerifyKind = i == 1 ? 2 : i == 2 ? 1 : 0;
        // Telling unticked rows by colour has a use only while ticked and unticked ones are listed
        // together. Clearing the box also clears CheckItemColor, through the toggled signal
        // connected below.
        Ch_Color->setVisible(i == 0);
        Ch_Color->setChecked(false);
    });
    connect(Ch_Color, &QCheckBox::toggled, this, [this](bool on) {
        CheckItemColor = on;
        // No data is read again: the cell colour function looks at the flag while painting, so a
        // repaint is enough.
        G_Statement->viewport()->update();
    });
    // The two choices act as buttons: each writes its value to all lines of the statement, and
    // then neither stays chosen, so that the same one can be picked again. The blocker keeps the
    // reset to -1 from raising Changed a second time.
    connect(Rg_MarkAll, &ui::RadioGroup::Changed, this, [this](int i) {
        if (i < 0)
            return;
        SaveVerifyStatus(true, i == 0);
        const QSignalBlocker quiet(Rg_MarkAll);
        Rg_MarkAll->SetItemIndex(-1);
    });
    connect(B_SaveVerify, &QPushButton::clicked, this, [this] { SaveVerifyStatus(false, false); });
    connect(B_RefreshView, &QPushButton::clicked, this, &TFTreasuryList::RefreshStatement);
    for (auto [key, tab] : {std::pair{Qt::Key_1, 0}, std::pair{Qt::Key_2, 1}}) {
        // Qt marks digits of the numeric keypad with a modifier of their own, so each digit needs
        // two shortcuts, one with it and one without: four in all.
        for (int mod : {int(Qt::ControlModifier), int(Qt::ControlModifier | Qt::KeypadModifier)}) {
            auto* s = new QShortcut(QKeySequence(mod | int(key)), Tb_Detail);
            // Limits the keys to the statement page and the widgets in it; Ctrl+1 on the list page
            // does not reach the tabs.
            s->setContext(Qt::WidgetWithChildrenShortcut);
            const int t = tab;
            connect(s, &QShortcut::activated, this, [this, t] {
                if (PBottom->isTabVisible(t))
                    PBottom->setCurrentIndex(t);
            });
        }
    }
    connect(PageControl, &QTabWidget::currentChanged, this, &TFTreasuryList::pageChanged);

    // Whether the year takes changes is read once, when the screen opens, while the user's rights
    // are asked again at each check. Capturing r by reference is sound after the constructor has
    // ended, because it refers to the object in UserAccess and not to a local.
    const bool year = YearTakesChanges();
    const auto& r = rights(kind);
    SetRight(CmdNew, [year, &r] { return year && r.Has(TI_Create); });
    SetRight(CmdEdit, [this, year, &r] { return year && EditsTheItem() && r.Has(TI_Edit); });
    SetRight(CmdDelete, [this, year, &r] { return year && EditsTheItem() && r.Has(TI_Delete); });
    // Elsewhere than on the statement page the print command is passed over without a refusal
    // message.
    SetRight(CmdPrint, [this] { return OnDetailPage(); }, TRefusal::Silent);
    SetRight(CmdExport, [] { return HasGroupWorkFlag(GW_CanExporteport); });
    // Deletion has no method of its own here: the command gets the kind's operation and the
    // question to ask first.
    SetCommand(CmdDelete, {.op = k.remove, .confirm = w.confirmDelete});

    // The reconciliation mode is on from the start for a user who may reconcile.
    PBottom->setTabVisible(1, true);
    Ch_Verify->setChecked(mayVerify());
    // setChecked does not raise clicked, so the handler above does not run for the line before,
    // and the mode is set by hand.
    setVerifyMode(mayVerify());
    // The query has a parameter for the visibility list, which needs its value before OpenList
    // runs it.
    MSList.ParamByName(u"Vi").SetAsString(visibility(kind));
    OpenList();
    // Comes last, when the columns exist and have their first state.
    if (kind == TTreasuryKind::Sandogh || kind == TTreasuryKind::Bank)
        G_Statement->RestoreLayout();
}

// Puts the kind's prefix before a column's common part: field("Code") is S_Code for a cash box and
// B_Code for a bank. Through it the same code reads all four tables.
QString TFTreasuryList::field(const char* column) const
{
    return TreasuryKind(kind_).prefix + u'_' + QString::fromLatin1(column);
}

// Reconciling has a flag of its own for each kind, apart from the rights to create, change and
// delete the item.
bool TFTreasuryList::mayVerify() const
{
    return kind_ == TTreasuryKind::Bank      ? UserAccess.FVerify_Bank
           : kind_ == TTreasuryKind::Sandogh ? UserAccess.FVerify_Sandogh
           : kind_ == TTreasuryKind::Hazineh ? UserAccess.FVerify_Hazine
                                             : UserAccess.FVerify_Daramad;
}

// Shows or hides the tick column and switches the tools beside it together. It reads no data and
// leaves ViewVerifyKind alone, so the rows shown stay the same.
void TFTreasuryList::setVerifyMode(bool on)
{
    G_Statement->SetColumnVisible(QStringLiteral("RecVerify"), on);
    for (QWidget* b : std::initializer_list<QWidget*>{Rg_ViewKind, Ch_Color, Rg_MarkAll, B_SaveVerify, B_RefreshView})
        b->setEnabled(on);
}

void TFTreasuryList::RefreshList()
{
    // Refreshes the page in front. NewRecord and EditRecord come through here as well, so after
    // them it is also the shown page that is renewed.
    if (OnDetailPage()) {
        RefreshStatement();
        return;
    }
    // Set again before each reload, so that a visibility list changed in the session since the
    // last one takes effect.
    MSList.ParamByName(u"Vi").SetAsString(visibility(kind_));
    TListForm::RefreshList();
}

// The print right depends on the page shown, so the rights are applied again at each change of
// page. Marking the statement as stale makes the first print after a change of page load fresh
// rows.
void TFTreasuryList::pageChanged()
{
    TEST_MOD = true;
    ApplyRights();
    if (PageControl->currentWidget() == Tb_List)
        E_Search->clear();
}

void TFTreasuryList::ShowDetails()
{
    // The default range: from the year's first day ("BY") or so many days ago, to the
    // year's last day (30 days on when that day is past).
    const QDate today = sys::Clock::Today();
    // Examples: with a year ending on 20 March, on 1 March the range ends on 20 March, and on 1
    // April, the year being over, it ends on 1 May. Without a valid year end the result is invalid
    // too, and the end date falls back to today.
    const QDate end = YearEndDate.date().isValid() && YearEndDate.date() < today ? today.addDays(30) : YearEndDate.date();
    // The option is compared without regard to case or outer blanks. Any value other than BY
    // counts back from today: with RepAccount_DayAgo at 30 the range starts 30 days ago.
    E_FromDate->SetDate(DateToFarsiStr(CompanyOptions().RepAccount_BdateKind.trimmed().compare(QStringLiteral("BY"), Qt::CaseInsensitive) == 0
                                           ? YearBeginDate.date()
                                           : today.addDays(-CompanyOptions().RepAccount_DayAgo)));
    E_ToDate->SetDate(DateToFarsiStr(end.isValid() ? end : today));
    RefreshStatement();
    E_FromDate->setFocus();
    // Skips the four digits of the year and the separator, so that typing replaces month and day
    // and the year stays. Qt cuts a selection longer than the text at its end, so 8 simply means
    // the rest.
    E_FromDate->setSelection(5, 8);
}

// Shows the statement of the list's current item for the two dates. Refused dates end it before
// anything has changed. Without an item, or with one that has no account, the labels are renewed
// but no query runs and TEST_MOD stays as it was.
void TFTreasuryList::RefreshStatement()
{
    if (!StatementDatesOk(E_FromDate, E_ToDate))
        return;
    const QString from = E_FromDate->Date().trimmed(), to = E_ToDate->Date().trimmed();
    const bool any = MSList.Active() && !MSList.IsEmpty();
    L_Code->setText(any ? MSList.FieldByName(field("Code")).AsString() : QString());
    L_Name->setText(any ? MSList.FieldByName(field("Name")).AsString() : QString());
    // Called when the labels are set and before the account is looked at, so it also runs for an
    // item without an account.
    StatementShown();
    // Kept for the steps that follow: saving the ticks and printing use this account and do not go
    // back to the list's row.
    SelectedAccCode = any ? MSList.FieldByName(field("Acc_Code")).AsString().trimmed() : QString();
    if (SelectedAccCode.isEmpty())
        return;
    // Qt stacks override cursors, so this call needs exactly one restore. TryDatabase comes back
    // after a database error, and the restore below it is reached then too.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TVerifyFilter filter = ViewVerifyKind == 1 ? TVerifyFilter::Ticked : ViewVerifyKind == 2 ? TVerifyFilter::Unticked
                                                                                                : TVerifyFilter::All;
    TryDatabase(objectName(), QString(), [&] {
        // The last argument picks the date the statement counts by. The print hands the same
        // option to its template as ByEntryDate, so that screen and paper agree.
        Sums = FillAccStatement(company(), RepStatement, SelectedAccCode, FarsiStrToDate(from), FarsiStrToDate(to), filter,
                                CompanyOptions().ViewRep_Date_Kind != 0);
        // The account's nature from the chart, reduced to 1 for the text 1 and to 0 for another
        // value. It decides which rows get the warning colours.
        const auto st = company().Execute(QStringLiteral("SELECT Status FROM dbo.Accounting_Code WHERE Acc_Code = $1"),
                                          {SelectedAccCode}).rows;
        if (!st.isEmpty())
            AccStatus = st.first().at(0).toString().trimmed() == u"1" ? 1 : 0;
    });
    QApplication::restoreOverrideCursor();
    ShowBroughtForward(Sums, BF_Bedeh, BF_Bestan, BF_Mandeh, BF_Tash);
    ShowSums(Sums.TotalBedeh(), Sums.TotalBestan(), L_SumBedeh, L_SumBestan, L_Mandeh);
    // Called directly, so the sums of the selection do not depend on the reload raising a
    // selection signal.
    updateSelectedSums();
    G_Statement->setFocus();
    // From here on a print takes the rows as they are, until a date is typed or the page changes.
    TEST_MOD = false;
}

// The selection is taken as row positions in the view, not as record keys. After a reload the same
// positions can hold other lines, which is why the sums have to be counted again.
void TFTreasuryList::updateSelectedSums()
{
    const auto [bed, bes] = SumStatementRows(RepStatement, G_Statement->SelectedViewRows());
    ShowSums(bed, bes, L_SelBedeh, L_SelBestan, L_SelMandeh);
}

// Stores the tick of each line of the statement for the account. With force each line gets value,
// which is how the mark-all choices work; without it each line keeps the tick it has in the grid,
// and value is ignored. Without rows or an account nothing is written.
void TFTreasuryList::SaveVerifyStatus(bool force, bool value)
{
    if (!RepStatement.Active() || RepStatement.IsEmpty() || SelectedAccCode.isEmpty())
        return;
    // Field positions are looked up once, because the loop below reads bare rows by position and
    // not through the current record.
    const int id = RepStatement.FieldByName(u"SRecID").Index();
    const int tick = RepStatement.FieldByName(u"RecVerify").Index();
    const int rid = RepStatement.FieldByName(u"RID").Index();
    // RecNo counts from 1 while view rows count from 0, hence the minus one. The row's RID is
    // remembered for the way back after the reload; 0 stands for no current row.
    const int current = RepStatement.RecNo() > 0 ? RepStatement.ViewValue(RepStatement.RecNo() - 1, rid).toInt() : 0;
    // Every row of the statement, also those the grid's filter row hides: the statement's
    // rows without the grid's filter.
    RepStatement.CheckBrowseMode();
    QStringList on, off;
    for (int r = 0; r < RepStatement.AllRowCount(); ++r) {
        const db::DataSet::Row row = RepStatement.AllRow(r);
        const QString line = row.at(id).toString().trimmed();
        (force ? value : row.at(tick).toBool()) ? on << line : off << line;
    }
    TryDatabase(objectName(), QString(), [&] {
        // One transaction holds both calls. An error in the second leaves Commit unreached, so the
        // ticked half is not stored without the unticked one.
        db::Transaction work(company());
        for (auto [ids, v] : {std::pair{&on, true}, std::pair{&off, false}})
            if (!ids->isEmpty())
                company().Execute(QStringLiteral("SELECT dbo.Set_RecVerify($1, $2::bigint[], $3)"),
                                  {SelectedAccCode, QStringLiteral("{") + ids->join(u',') + u'}', v});
        work.Commit();
    });
    // The rows are read again because the view may be filtered by tick: a line whose tick has
    // changed can leave it. The search for the remembered row then finds nothing.
    RefreshStatement();
    if (current > 0)
        RepStatement.Locate(u"RID", current);
}

// Opens what the current cell stands for: the document from its number, or the source of the
// operation from NuMoney. Other columns do nothing. The column is found by its field name, so the
// method keeps working when columns are moved. A double click and the keypad's plus key both end
// here.
void TFTreasuryList::DrillDown()
{
    if (!RepStatement.Active() || RepStatement.IsEmpty())
        return;
    const QModelIndex at = G_Statement->currentIndex();
    const int column = at.isValid() ? at.column() : -1;
    if (column >= 0 && column == G_Statement->ModelColumn(QStringLiteral("M_Num"))) {
        // A line with document number 0 has no document to open.
        const int num = RepStatement.FieldByName(u"M_Num").AsInteger();
        if (num == 0)
            return;
        // The document screen has a right of its own, checked here before ShowSanad is called.
        if (UserAccess.FSanad == TAccessForms::NoAccess) {
            ShowRefusal(TRefusal::Screen);
            return;
        }
        ShowSanad(num);
    } else if (column >= 0 && column == G_Statement->ModelColumn(QStringLiteral("NuMoney"))) {
        // NuMoney is text and counts only as a whole number other than zero: 125 goes on, while an
        // empty text, 12a and 0 stop here.
        bool numeric = false;
        const qint64 number = RepStatement.FieldByName(u"NuMoney").AsString().trimmed().toLongLong(&numeric);
        if (!numeric || number == 0)
            return;
        // A line of neither side opens nothing.
        if (RepStatement.FieldByName(u"S_Bedeh").AsCurrency() == Currency()
            && RepStatement.FieldByName(u"S_Bestan").AsCurrency() == Currency())
            return;
        // Without an opener at hand the line's source is not shown.
        if (TScreenOpener* opener = ScreenOpener())
            ShowArticleSource(*opener, {QStringLiteral("NuMoney"), number}, Qt::NoModifier, this);
    }
}

// Enter leads from the start date to the end date and on to the refresh button, with the main key
// and the keypad's alike. True swallows the key, so the field or the grid does not act on it as
// well; other events go on to the base form.
bool TFTreasuryList::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (o == E_FromDate && enter) {
            E_ToDate->setFocus();
            return true;
        }
        if (o == E_ToDate && enter) {
            B_Refresh->setFocus();
            return true;
        }
        // The modifier sets the keypad's plus apart from the one among the main keys, which is
        // left to the grid.
        if (o == G_Statement && k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier)) {
            DrillDown();
            return true;
        }
    }
    return TListForm::eventFilter(o, e);
}

void TFTreasuryList::Back()
{
    TListForm::Back();
}

void TFTreasuryList::NewRecord()
{
    // The shared routine does the whole creation, from the right to the visibility grant. The list
    // is reloaded whatever came of it, and only a code that was really made is looked for.
    const QString code = CreateTreasuryItem(this, kind_);
    RefreshList();
    if (!code.isEmpty())
        MSList.Locate(field("Code"), code);
}

void TFTreasuryList::EditRecord()
{
    // The code and a copy of the row are taken before the dialog opens. The reload afterwards may
    // move the list's current row, and the change must still go to the item that was edited.
    const QString code = CurrentKey();
    if (code.isEmpty())
        return;
    const TTreasuryKindInfo& k = TreasuryKind(kind_);
    TRecord rec = CurrentRecord();
    // The pointer owns the dialog although it has a parent: it is deleted when the method ends,
    // and Qt takes a deleted child off its parent, so it is not deleted twice.
    std::unique_ptr<TEditDialog> dlg(NewTreasuryDialog(this, kind_));
    dlg->setWindowTitle(k.editTitle);
    const bool ok = dlg->Edit(rec);
    RefreshList();
    if (!ok)
        return;
    // The item may have been deleted elsewhere while the dialog was open. Its code is therefore
    // counted again before the change runs, and the change is dropped when it is gone.
    if (!FindAgain(objectName(), QStringLiteral("SELECT count(*) FROM dbo.%1 WHERE %2_Code = $1").arg(k.table, k.prefix), code,
                   words(kind_).gone))
        return;
    // The operation finds its row by the code, so the value kept from before the dialog is put in,
    // whatever the dialog stored.
    rec.Set(field("Code"), code);
    Run(*k.change, rec);
}

// Prints the statement page. Stale rows are loaded again first, then the template is loaded, its
// query gets the account, dates and filter, and the texts and variables are filled in before it is
// shown.
void TFTreasuryList::PrintList()
{
    if (!OnDetailPage())
        return;
    if (TEST_MOD)
        RefreshStatement();
    TEST_MOD = false;
    if (!RepStatement.Active() || RepStatement.IsEmpty()) {
        ShowMsg(QStringLiteral("اطلاعاتي براي چاپ وجود ندارد"));
        return;
    }
    const TListWords& w = words(kind_);
    const QString name = FDM1->CreateSelectReport(w.reportGroup);
    if (!FDM1->LoadReport(name))
        return;
    report::Report& r = FDM1->frxReport1;
    const QString from = E_FromDate->Date().trimmed(), to = E_ToDate->Date().trimmed();
    // Turns a solar date into the Gregorian text the query takes: 1403/01/01 becomes 2024/03/20. A
    // text that is no valid date is passed as the word Default.
    auto dateParam = [](const QString& solar) {
        return IsValidFarsiDate(solar) ? QVariant(FarsiStrToDate(solar).toString(QStringLiteral("yyyy/MM/dd")))
                                       : QVariant(QStringLiteral("Default"));
    };
    TryDatabase(objectName(), QString(), [&] {
        db::ParamList& p = r.Params(w.reportQuery);
        // The template reads its lines through its own query and not from the grid, so all that
        // limits the rows on the screen has to be handed over here.
        p.ByName(u"TafzilCode").SetAsString(SelectedAccCode);
        p.ByName(u"AzDate").SetValue(dateParam(from));
        p.ByName(u"taDate").SetValue(dateParam(to));
        // The query counts the filter in another way than the screen: 1 is ticked in both, but the
        // screen's 2 (unticked) goes out as 0 and its 0 (all) as 2.
        p.ByName(u"VerifyKind").SetAsString(ViewVerifyKind == 1 ? QStringLiteral("1")
                                            : ViewVerifyKind == 2 ? QStringLiteral("0") : QStringLiteral("2"));
        // The date the screen counts by, for a template that asks for it.
        if (db::Param* byEntry = p.Find(u"ByEntryDate"))
            byEntry->SetAsInteger(CompanyOptions().ViewRep_Date_Kind != 0 ? 1 : 0);
    });
    // Only a valid date replaces the text that stands in the template.
    if (IsValidFarsiDate(from))
        r.SetObjectText(QStringLiteral("azDate"), from);
    if (IsValidFarsiDate(to))
        r.SetObjectText(w.toDateObject, to);
    r.SetObjectText(w.nameObject, StatementTitle());
    r.SetObjectText(w.codeObject, L_Code->text());
    // The shipped templates show the dates through variables: their data set's parameters
    // take the names AzDate and taDate, which a memo of theirs cannot share.
    r.SetVariable(QStringLiteral("AZ_TARIKH"), IsValidFarsiDate(from) ? from : QString());
    // Set in either case, unlike the text objects above: an empty text goes in for a date that is
    // not valid.
    r.SetVariable(QStringLiteral("TA_TARIKH"), IsValidFarsiDate(to) ? to : QString());
    // The amounts brought forward go out as whole numbers without separators. Halves are rounded
    // to the even side: 2.5 gives 2 and 3.5 gives 4.
    r.SetVariable(QStringLiteral("BED_GHABL"), QString::number(Sums.broughtBedeh.RoundHalfEven()));
    r.SetVariable(QStringLiteral("BES_GHABL"), QString::number(Sums.broughtBestan.RoundHalfEven()));
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

QString TFTreasuryList::StatementTitle() const { return L_Name->text(); }

/*
 * Runs a modal picker in which the user chooses a party, a ledger account or a staff member, and
 * hands the choice back as one TTarafHesabValue. Prepare must run before the dialog is shown: it
 * sets the allowed pages and the kind filter, and FormShow then adds the buyer default and the
 * default party. The choose methods copy the focused row into Selected_TH, look up the account
 * where one is demanded, and Confirm checks the result before it closes with mrOk. The account
 * tree keeps its place in treeLevel_ and TreeParent(), and its four grids share one query. The
 * last function registers the screen and gives other modules their way to open it.
 */
#include "parties/UselectTarafHesab.h"
#include "parties/UNGuys.h"
#include "parties/UPGS_Code.h"
#include "parties/URegion.h"
#include "parties/UGuyGroup.h"
#include "parties/UTGuyGroup.h"
#include "parties/URepGuys.h"

#include "parties/UConvertDraftGuy.h"

#include "core/UShareFormPeers.h"
#include "core/GeneralUnit.h"
#include "core/UBaseForm.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "core/UTextUtils.h"
#include "ledger/UAccountRules.h"
#include "ledger/UKeys.h"
#include "platform/grid/GridFormat.h"
#include "platform/grid/GridModels.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

// The parties the session's party key lets see, active (or never marked), with the
// balance only when the company asks for it: the totals of dbo.GuysBedeh and
// dbo.GuysBestan ("ACC", no end date, no closing vouchers), read for the whole list in one
// pass rather than by two functions a row.
QString TFSelectTarafHesab::GuysListSql(bool withBalance)
{
    // Both variants return a Gmandeh column, so the grid binding is the same with or without the
    // balance; the cheap one fills it with a typed NULL. With the balance, a party missing from
    // the totals counts as 0, and the amount is absolute: debit 300 against credit 500 shows 200,
    // with no sign. GroupId 0 switches the group condition off.
    return QStringLiteral(R"(
SELECT g.Guy_Code, g.G_Name, g.Tel, g.mobile AS Mobile, g.Addr, g.G_Credit, coalesce(g.G_Group, 0) AS G_Group, g.Note,
       g.G_Kind, coalesce(g.G_Region, 0) AS G_Region,
       CASE g.G_Kind WHEN 0 THEN 'خريدار' WHEN 1 THEN 'فروشنده' WHEN 2 THEN 'همکار' END AS Guy_Kind,
       g.LoyaltyScore, g.G_RFIDCode, g.Print_Title, g.National_Code, coalesce(g.Tax_GKind, 0) AS Tax_GKind,
       coalesce(g.Tax_Skind, 0) AS Tax_SKind, g.BuyerKind)")
        + (withBalance ? QStringLiteral(R"(,
       abs(coalesce(b.Bedeh, 0) - coalesce(b.Bestan, 0)) AS Gmandeh
FROM dbo.Guys g
LEFT JOIN dbo._GuysTotals(NULL, NULL, false) b ON b.Guy_Code = g.Guy_Code)")
                       : QStringLiteral(R"(, CAST(NULL AS numeric) AS Gmandeh
FROM dbo.Guys g)"))
        + QStringLiteral(R"(
WHERE coalesce(g.G_Active, true)
  AND dbo.IsVisible((SELECT dbo.UserGuyList(:ViGuys)), g.Guy_Code)
  AND g.G_Kind = ANY (CAST(:Kinds AS integer[]))
  AND (CAST(:Buyer AS text) = '' OR g.BuyerKind = CAST(:Buyer AS text))
  AND (CAST(:GroupId AS integer) = 0
       OR EXISTS (SELECT 1 FROM dbo.Guy_Group_Member m WHERE m.Guy_Code = g.Guy_Code AND m.GG_ID = CAST(:GroupId AS integer)))
ORDER BY g.G_Name)");
}

namespace {

// The advertising groups only: no blank "no group" entry, so a chosen group's condition
// stays until another group is chosen.
const char* const kGroupsSql = R"(
SELECT g.GG_Id, g.GG_Name, g.GG_Desc FROM dbo.Guy_Group g
WHERE NOT g.GG_IsPriceGroup AND g.GGP_Id <> 0 ORDER BY g.GG_Name)";

// The balance column's display format.
const QString kBalanceFormat = QStringLiteral("###.###.###.###.###.###.###");

// The columns both account queries share; they need the account table under the alias a. true_code
// is '1' for an account that may be picked: level 3 or deeper with no children. A level 2 account
// without children gives '0', and so does a level 3 account with children; the tree uses the flag
// to decide between picking and walking down.
const QString kAccColumns = QStringLiteral(R"(a.Acc_Code, ltrim(a.Acc_Name) AS Acc_Name, a.Acc_Level, a.Has_Child, a.P_Code,
       CASE WHEN a.Acc_Level >= 3 AND NOT a.Has_Child THEN '1' ELSE '0' END AS true_code)");

// Every postable account with its parent's name.
const QString kAccAllSql = QStringLiteral("WITH ") + QString::fromUtf8(kTradePrefixes) + QStringLiteral("\nSELECT ")
                           + kAccColumns + QStringLiteral(R"(, btrim(p.Acc_Name) AS P_Name
FROM dbo.Accounting_Code a
LEFT JOIN dbo.Accounting_Code p ON p.Acc_Code = a.P_Code
CROSS JOIN t
WHERE a.Acc_Level >= 3 AND NOT a.Has_Child AND )")
                           + QString::fromUtf8(kAccountRules) + QStringLiteral("\nORDER BY a.Acc_Code");

// One level of the tree: the groups ("0"), or the children of the parent.
const QString kTreeSql = QStringLiteral("WITH ") + QString::fromUtf8(kTradePrefixes) + QStringLiteral("\nSELECT ")
                         + kAccColumns + QStringLiteral(R"(
FROM dbo.Accounting_Code a
CROSS JOIN t
WHERE a.P_Code = CAST(:Parent AS text) AND (CAST(:Parent AS text) <> '0' OR a.Acc_Level = 1) AND )")
                         + QString::fromUtf8(kAccountRules) + QStringLiteral("\nORDER BY a.Acc_Code");

// Takes no parameters, so the page can close and reopen the query without binding anything first.
const char* const kPersonnelSql = R"(
SELECT p.P_Code, p.P_Name, p.P_FName, p.P_Tel, p.P_Add, p.P_Mobile FROM dbo.Personnel p
WHERE p.P_IsActice ORDER BY p.P_Name)";

QPushButton* button(const QString& text, const char* name, QWidget* parent = nullptr)
{
    auto* b = ui::Named(new QPushButton(text, parent), name);
    // Qt makes a push button inside a dialog an auto-default one, which Enter can press. Enter has
    // its own meaning in this dialog, so every button built here gives that up.
    b->setAutoDefault(false);
    return b;
}

// The minimum width and the frame keep a step of the tree path visible while its label is still
// empty.
QLabel* pathLabel(const char* name)
{
    auto* l = ui::Named(new QLabel, name);
    l->setMinimumWidth(110);
    l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}


// A closed dataset counts as empty, and Active is tested first so that IsEmpty is not asked of a
// closed one. The choosing methods rely on this before they read a field.
bool isEmpty(const db::DataSet& ds) { return !ds.Active() || ds.IsEmpty(); }

} // namespace

// A function-local static: one value for the whole process, shared by all instances of the dialog
// and still there after one closes. "0" is the parent of the top level, the groups.
QString& TFSelectTarafHesab::TreeParent()
{
    static QString parent = QStringLiteral("0");
    return parent;
}

// Builds the pages from top to bottom: connection and SQL first, then the widgets bound to the
// queries, then the signals, and last the group list. The party query gets its text here but is
// not opened; FilterGuys binds its parameters and opens it.
TFSelectTarafHesab::TFSelectTarafHesab(QWidget* owner) : TQxDialog(owner ? owner : ui::DialogParent())
{
    setObjectName(QStringLiteral("FSelectTarafHesab"));
    setWindowTitle(QStringLiteral("انتخاب طرف حساب"));
    setLayoutDirection(Qt::RightToLeft);
    db::Connection* co = FDM1 ? &FDM1->MSConnection1 : nullptr;
    for (db::Query* q : {&MsGuys, &MsGroups, &MsAccAll, &MsTree, &MsPersonnel})
        q->SetConnection(co);
    // The choice between the two party queries is made once, here. A later change of the option
    // reaches the list with the next dialog that is created.
    MsGuys.SetSQL(GuysListSql(CompanyOptions().CalcMandeInSelectTaraf));
    MsGroups.SetSQL(QString::fromUtf8(kGroupsSql));
    MsAccAll.SetSQL(kAccAllSql);
    MsTree.SetSQL(kTreeSql);
    MsPersonnel.SetSQL(QString::fromUtf8(kPersonnelSql));

    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));

    // Parties.
    TabGyys = new QWidget;
    TabGyys->setObjectName(QStringLiteral("TabGyys"));
    E_GName = ui::Named(new QLineEdit(TabGyys), "E_GName");
    E_GCode = ui::Named(new QLineEdit(TabGyys), "E_GCode");
    E_GCode->setLayoutDirection(Qt::LeftToRight);
    E_Mobile = ui::Named(new QLineEdit(TabGyys), "E_Mobile");
    E_Mobile->setLayoutDirection(Qt::LeftToRight);
    Cb_Group = new QComboBox(TabGyys);
    Cb_Group->setObjectName(QStringLiteral("Cb_Group"));
    Cb_Group->setToolTip(QStringLiteral("گروه تبلیغاتی"));
    RzRadioGroup1 = new ui::RadioGroup(QString(), {QStringLiteral("&خريــــدار"), QStringLiteral("&فروشنده"),
                                                   QStringLiteral("&هــمه"), QStringLiteral("ه&مکار")},
                                       TabGyys, Qt::Horizontal);
    RzRadioGroup1->setObjectName(QStringLiteral("RzRadioGroup1"));
    Rz_Buyer = new ui::RadioGroup(QString(), {QStringLiteral("همــه"), QStringLiteral("خریدار عمده"),
                                              QStringLiteral("خریدار خرده")},
                                  TabGyys, Qt::Horizontal);
    Rz_Buyer->setObjectName(QStringLiteral("Rz_Buyer"));
    // Stays disabled until FilterGuys finds the buyers' kind selected, as the split into wholesale
    // and retail is applied to buyers alone.
    Rz_Buyer->setEnabled(false);
    B_Keyboard = button(QStringLiteral("⌨"), "B_Keyboard", TabGyys);
    B_Keyboard->setToolTip(QStringLiteral("صفحه کیبورد"));
    GridGuys = grid::NewBoundGrid(TabGyys, "cxGrid1", &MsGuys,
                    {{QStringLiteral("Mobile"), QStringLiteral("موبايل"), 90, false, true},
                     {QStringLiteral("Gmandeh"), QStringLiteral("مانده حساب"), 110, CompanyOptions().CalcMandeInSelectTaraf, true},
                     {QStringLiteral("Guy_Kind"), QStringLiteral("نوع"), 60, true, true},
                     {QStringLiteral("G_Name"), QStringLiteral("نام شخص / شرکت"), 250, true, true},
                     {QStringLiteral("Guy_Code"), QStringLiteral("کد شخص "), 70, true, true}});
    // Reads objectName(), so the dialog's name has to be set earlier in the constructor. FormShow
    // restores the layout that the grid's context menu saves.
    GridGuys->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    if (auto* m = dynamic_cast<grid::GridTableModel*>(GridGuys->Model())) {
        // The former formatter is copied before the new one takes its place; calling
        // m->DisplayText from inside the lambda would call the lambda itself without end. Columns
        // other than Gmandeh, and a NULL balance, go on to the former one.
        auto plain = m->DisplayText;
        m->DisplayText = [plain](const db::Field& f, const QVariant& v) {
            if (!v.isNull() && f.FieldName().compare(u"Gmandeh", Qt::CaseInsensitive) == 0)
                return grid::FormatNumber(kBalanceFormat, db::ValueConv::AsString(v, f.Kind()));
            return plain(f, v);
        };
    }
    GridGuys->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GridGuys, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu m(this);
        m.addAction(QStringLiteral("ذخيره تنظيمات نمايش اطلاعات"), this, [this] { GridGuys->SaveLayout(); });
        // The signal of a scrolling view gives the position in its viewport's coordinates, so the
        // viewport has to do the mapping; the grid itself would be off by its header and frame.
        m.exec(GridGuys->viewport()->mapToGlobal(at));
    });
    // The on-screen keyboard of the point-of-sale edition: keys typed into the name box.
    KeyboardPanel = new QWidget(TabGyys);
    KeyboardPanel->setObjectName(QStringLiteral("KeyboardPanel"));
    {
        auto* kl = new QGridLayout(KeyboardPanel);
        kl->setSpacing(2);
        const QStringList rows = {QStringLiteral("ض ص ث ق ف غ ع ه خ ح ج چ"), QStringLiteral("ش س ی ب ل ا ت ن م ک گ"),
                                  QStringLiteral("ظ ط ز ر ذ د پ و آ ژ"),
                                  QStringLiteral("1 2 3 4 5 6 7 8 9 0")};
        for (int r = 0; r < rows.size(); ++r) {
            // A blank separates the keys, so each piece becomes one button and a blank cannot be a
            // key of these rows; the space key is built separately below.
            const QStringList keys = rows[r].split(u' ');
            for (int c = 0; c < keys.size(); ++c) {
                auto* k = button(keys[c], "B_Key", KeyboardPanel);
                k->setFixedSize(30, 26);
                // Without a focus policy a click leaves the focus and the caret in the name box,
                // so typing can go on there.
                k->setFocusPolicy(Qt::NoFocus);
                // The key is captured by value because the list it comes from is gone once the
                // constructor's block ends.
                connect(k, &QPushButton::clicked, this, [this, key = keys[c]] { typeKey(key); });
                kl->addWidget(k, r, c);
            }
        }
        auto* space = button(QStringLiteral("فاصله"), "B_KeySpace", KeyboardPanel);
        space->setFocusPolicy(Qt::NoFocus);
        connect(space, &QPushButton::clicked, this, [this] { typeKey(QStringLiteral(" ")); });
        auto* back = button(QStringLiteral("←"), "B_KeyBack", KeyboardPanel);
        back->setFocusPolicy(Qt::NoFocus);
        connect(back, &QPushButton::clicked, this, [this] { E_GName->backspace(); });
        // The longest row has 12 keys, so the last row is split to the same width: space over
        // columns 0 to 7, backspace over 8 to 11.
        kl->addWidget(space, rows.size(), 0, 1, 8);
        kl->addWidget(back, rows.size(), 8, 1, 4);
    }
    KeyboardPanel->hide();
    const bool pos = Edition() == u"QXPOS";
    B_Keyboard->setVisible(pos);
    // The name box gives up 29 pixels where the keyboard button stands beside it.
    E_GName->setFixedWidth(pos ? 286 : 315);
    {
        auto* top = new QGridLayout;
        top->addWidget(new QLabel(QStringLiteral("نام شرکت (F6):")), 0, 0);
        auto* nameRow = new QHBoxLayout;
        nameRow->addWidget(E_GName);
        nameRow->addWidget(B_Keyboard);
        nameRow->addStretch();
        top->addLayout(nameRow, 0, 1, 1, 3);
        top->addWidget(new QLabel(QStringLiteral("کــــــد شرکت : ")), 1, 0);
        top->addWidget(E_GCode, 1, 1);
        top->addWidget(new QLabel(QStringLiteral("موبايل:")), 1, 2);
        top->addWidget(E_Mobile, 1, 3);
        top->addWidget(new QLabel(QStringLiteral("گروه :")), 2, 0);
        top->addWidget(Cb_Group, 2, 1, 1, 3);
        top->setColumnStretch(1, 1);
        top->setColumnStretch(3, 1);
        auto* kinds = new QHBoxLayout;
        kinds->addWidget(RzRadioGroup1);
        kinds->addWidget(Rz_Buyer);
        auto* l = new QVBoxLayout(TabGyys);
        l->addLayout(top);
        l->addLayout(kinds);
        l->addWidget(KeyboardPanel);
        l->addWidget(GridGuys, 1);
    }
    cxPageControl1->addTab(TabGyys, QStringLiteral("Ctrl+1 اشخاص يا شرکتها"));

    // Accounts.
    TabAccCode = new QWidget;
    TabAccCode->setObjectName(QStringLiteral("TabAccCode"));
    Rg_AccMode = new ui::RadioGroup(QString(), {QStringLiteral("انتخاب بصورت درختي Ctrl+T"),
                                                QStringLiteral("انتخاب از تمام کدهاي حسابداري Ctrl+A")},
                                    TabAccCode, Qt::Horizontal);
    Rg_AccMode->setObjectName(QStringLiteral("Rg_AccMode"));
    // Index 1 is the flat list of all accounts and must agree with the page made current further
    // down. It is set before the Changed signal is connected, so ShowTree does not run while the
    // pages are still being built.
    Rg_AccMode->SetItemIndex(1);
    AllPage = new QWidget;
    AllPage->setObjectName(QStringLiteral("AllPage"));
    E_AccName = ui::Named(new QLineEdit(AllPage), "E_AccName");
    E_AccCode = ui::Named(new QLineEdit(AllPage), "E_AccCode");
    E_AccCode->setLayoutDirection(Qt::LeftToRight);
    GridAccAll = grid::NewBoundGrid(AllPage, "GridAccAll", &MsAccAll,
                      {{QStringLiteral("P_Name"), QStringLiteral("حساب والد"), 160, true, true},
                       {QStringLiteral("Acc_Name"), QStringLiteral("نام حساب"), 220, true, true},
                       {QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 110, true, true}});
    {
        auto* f = new QHBoxLayout;
        f->addWidget(new QLabel(QStringLiteral("نام حساب (F6):")));
        f->addWidget(E_AccName, 2);
        f->addWidget(new QLabel(QStringLiteral("کد حساب :")));
        f->addWidget(E_AccCode, 1);
        auto* l = new QVBoxLayout(AllPage);
        l->setContentsMargins(0, 0, 0, 0);
        l->addLayout(f);
        l->addWidget(GridAccAll, 1);
    }
    TreePage = new QWidget;
    TreePage->setObjectName(QStringLiteral("TreePage"));
    E_TreeName = ui::Named(new QLineEdit(TreePage), "E_TreeName");
    E_TreeCode = ui::Named(new QLineEdit(TreePage), "E_TreeCode");
    E_TreeCode->setLayoutDirection(Qt::LeftToRight);
    TreeLevels = new QStackedWidget(TreePage);
    TreeLevels->setObjectName(QStringLiteral("TreeLevels"));
    const char* gridNames[] = {"GridGroh", "GridKoll", "GridMoein", "GridTafzil"};
    // One grid per tree level, all bound to MsTree. The query holds the rows of one level at a
    // time, so the visible grid must be the one whose index equals treeLevel_; openTreeLevel keeps
    // the two together.
    for (int i = 0; i < 4; ++i) {
        GridTree[i] = grid::NewBoundGrid(TreeLevels, gridNames[i], &MsTree,
                           {{QStringLiteral("P_Code"), QStringLiteral("کد والد "), 90, true, true},
                            {QStringLiteral("Acc_Name"), QStringLiteral("نام حساب"), 260, true, true},
                            {QStringLiteral("Acc_Code"), i == 3 ? QStringLiteral("کد شرکت") : QStringLiteral("کد حسابداري"),
                             120, true, true}});
        TreeLevels->addWidget(GridTree[i]);
    }
    L_Groh = pathLabel("L_Groh");
    L_Koll = pathLabel("L_Koll");
    L_Moein = pathLabel("L_Moein");
    L_Tafzil = pathLabel("L_Tafzil");
    B_NewKoll = button(QStringLiteral("+"), "B_NewKoll", TreePage);
    B_NewKoll->setToolTip(QStringLiteral("ايجاد حساب کل جديد"));
    B_NewMoein = button(QStringLiteral("+"), "B_NewMoein", TreePage);
    B_NewMoein->setToolTip(QStringLiteral("ايجاد حساب معين جديد"));
    B_NewTafzil = button(QStringLiteral("+"), "B_NewTafzil", TreePage);
    B_NewTafzil->setToolTip(QStringLiteral("ايجاد حساب تفضيل جديد"));
    {
        auto* f = new QHBoxLayout;
        f->addWidget(new QLabel(QStringLiteral("نام حساب :")));
        f->addWidget(E_TreeName, 2);
        f->addWidget(new QLabel(QStringLiteral("کد حساب :")));
        f->addWidget(E_TreeCode, 1);
        auto* path = new QGridLayout;
        const std::pair<const char*, QLabel*> levels[] = {
            {"گـروه :", L_Groh}, {"کــــــل :", L_Koll}, {"معين :", L_Moein}, {"تفضيل :", L_Tafzil}};
        // The first entry is null: a group has no button for creating a new one.
        QPushButton* adds[] = {nullptr, B_NewKoll, B_NewMoein, B_NewTafzil};
        for (int i = 0; i < 4; ++i) {
            auto* caption = new QLabel(QString::fromUtf8(levels[i].first));
            caption->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
            // Two levels share a row, and each takes three columns for caption, label and button.
            // Index 3 lands in row 1 with its caption in column 3, label in column 4 and button in
            // column 5.
            path->addWidget(caption, i / 2, (i % 2) * 3);
            path->addWidget(levels[i].second, i / 2, (i % 2) * 3 + 1);
            if (adds[i]) {
                adds[i]->setFixedWidth(28);
                path->addWidget(adds[i], i / 2, (i % 2) * 3 + 2);
            }
            path->setColumnStretch((i % 2) * 3 + 1, 1);
        }
        auto* l = new QVBoxLayout(TreePage);
        l->setContentsMargins(0, 0, 0, 0);
        l->addLayout(f);
        l->addWidget(TreeLevels, 1);
        l->addLayout(path);
    }
    AccPages = new QStackedWidget(TabAccCode);
    AccPages->setObjectName(QStringLiteral("AccPages"));
    AccPages->addWidget(TreePage);
    AccPages->addWidget(AllPage);
    // A stacked widget shows the first page it was given, here the tree, so the flat list has to
    // be selected explicitly.
    AccPages->setCurrentWidget(AllPage);
    {
        auto* l = new QVBoxLayout(TabAccCode);
        l->addWidget(Rg_AccMode);
        l->addWidget(AccPages, 1);
    }
    cxPageControl1->addTab(TabAccCode, QStringLiteral("Ctrl+2 کدهاي حسابداري"));

    // Personnel.
    TabPersonnel = new QWidget;
    TabPersonnel->setObjectName(QStringLiteral("TabPersonnel"));
    E_PName = ui::Named(new QLineEdit(TabPersonnel), "E_PName");
    GridPersonnel = grid::NewBoundGrid(TabPersonnel, "GridPersonnel", &MsPersonnel,
                         {{QStringLiteral("P_FName"), QStringLiteral("نام پدر"), 120, true, true},
                          {QStringLiteral("P_Name"), QStringLiteral("نام و نام خانوادگي پرسنل"), 250, true, true},
                          {QStringLiteral("P_Code"), QStringLiteral("کد پرسنل"), 80, true, true}});
    {
        auto* f = new QHBoxLayout;
        f->addWidget(new QLabel(QStringLiteral("نام پرسنل (F6):")));
        f->addWidget(E_PName, 1);
        auto* l = new QVBoxLayout(TabPersonnel);
        l->addLayout(f);
        l->addWidget(GridPersonnel, 1);
    }
    cxPageControl1->addTab(TabPersonnel, QStringLiteral("Ctrl+3 اسامي پرسنل"));

    // The create, edit and delete strip (UselectTarafHesabEdit.cpp) and the bottom bar.
    cxHeader1 = new QWidget(this);
    cxHeader1->setObjectName(QStringLiteral("cxHeader1"));
    B_Edit = button(QStringLiteral("F4 =  اصــــلاح "), "B_Edit", cxHeader1);
    B_Delete = button(QStringLiteral(" F3 = حذف "), "B_Delete", cxHeader1);
    B_New = button(QStringLiteral(" F2 = ايجاد "), "B_New", cxHeader1);
    {
        auto* l = new QHBoxLayout(cxHeader1);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(B_Edit);
        l->addWidget(B_Delete);
        l->addWidget(B_New);
    }
    B_Select = button(QStringLiteral("انتخاب"), "B_Select", this);
    B_ChangeSel = button(QStringLiteral("تغيير انتخاب"), "B_ChangeSel", this);
    // Shown while the account tree is open, as it leads back to the groups; the other views hide
    // it.
    B_ChangeSel->hide();
    B_Back = button(QStringLiteral("بازگشت"), "B_Back", this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(B_Select);
    bottom->addWidget(B_ChangeSel);
    bottom->addStretch();
    bottom->addWidget(B_Back);
    auto* root = new QVBoxLayout(this);
    root->addWidget(cxPageControl1, 1);
    root->addWidget(cxHeader1);
    root->addLayout(bottom);
    setFixedSize(559, 522);

    connect(B_Back, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(B_New, &QPushButton::clicked, this, &TFSelectTarafHesab::StripNew);
    connect(B_Edit, &QPushButton::clicked, this, &TFSelectTarafHesab::StripEdit);
    connect(B_Delete, &QPushButton::clicked, this, &TFSelectTarafHesab::StripDelete);
    connect(B_NewKoll, &QPushButton::clicked, this, [this] { NewTreeAccount(2); });
    connect(B_NewMoein, &QPushButton::clicked, this, [this] { NewTreeAccount(3); });
    connect(B_NewTafzil, &QPushButton::clicked, this, [this] { NewTreeAccount(4); });
    connect(B_Select, &QPushButton::clicked, this, &TFSelectTarafHesab::Confirm);
    connect(B_ChangeSel, &QPushButton::clicked, this, &TFSelectTarafHesab::ChangeSelection);
    connect(RzRadioGroup1, &ui::RadioGroup::Changed, this, [this](int) { FilterGuys(); });
    connect(Rz_Buyer, &ui::RadioGroup::Changed, this, [this](int) { FilterGuys(); });
    // The activated signal comes from a pick by the user and not from items added by code, so
    // filling the box at the end of the constructor runs no party query.
    connect(Cb_Group, &QComboBox::activated, this, [this](int i) {
        advertisingGroup_ = Cb_Group->itemData(i).toInt();
        FilterGuys();
    });
    connect(Rg_AccMode, &ui::RadioGroup::Changed, this, [this](int i) { ShowTree(i == 0); });
    connect(B_Keyboard, &QPushButton::clicked, this, [this] { KeyboardPanel->setVisible(!KeyboardPanel->isVisible()); });
    // The flag tells a tab click from a page set by code. ShowPage calls pageChanged itself, so
    // without the flag the page's steps would run twice.
    connect(cxPageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        if (!inPageChange_)
            pageChanged(page);
    });
    connect(E_GName, &QLineEdit::textChanged, this, &TFSelectTarafHesab::guysNameChanged);
    connect(E_GCode, &QLineEdit::textChanged, this,
            [this](const QString& t) { filterByPattern(MsGuys, QStringLiteral("Guy_Code"), t); });
    connect(E_Mobile, &QLineEdit::textChanged, this,
            [this](const QString& t) { filterByPattern(MsGuys, QStringLiteral("Mobile"), t); });
    connect(E_AccName, &QLineEdit::textChanged, this,
            [this](const QString& t) { ApplySearchFilter(t, &MsAccAll, QStringLiteral("Acc_Name")); });
    connect(E_AccCode, &QLineEdit::textChanged, this,
            [this](const QString& t) { ApplySearchFilter(t, &MsAccAll, QStringLiteral("Acc_Code")); });
    connect(E_TreeName, &QLineEdit::textChanged, this, [this](const QString& t) {
        // FilterStr is shared with the party name box and holds the last text entered in either of
        // the two.
        FilterStr = t;
        filterByPattern(MsTree, QStringLiteral("Acc_Name"), t);
    });
    connect(E_TreeCode, &QLineEdit::textChanged, this,
            [this](const QString& t) { filterByPattern(MsTree, QStringLiteral("Acc_Code"), t); });
    connect(E_PName, &QLineEdit::textChanged, this,
            [this](const QString& t) { ApplySearchFilter(t, &MsPersonnel, QStringLiteral("P_Name")); });
    connect(GridGuys, &QAbstractItemView::doubleClicked, this, &TFSelectTarafHesab::GuysGridChoose);
    connect(GridPersonnel, &QAbstractItemView::doubleClicked, this, &TFSelectTarafHesab::PersonnelGridChoose);
    connect(GridAccAll, &QAbstractItemView::doubleClicked, this, &TFSelectTarafHesab::AccAllGridChoose);
    for (grid::GridView* g : GridTree)
        connect(g, &QAbstractItemView::doubleClicked, this, &TFSelectTarafHesab::TreeGridChoose);
    // A new box or grid has to be added here and also to the lists in eventFilter; with just one
    // of the two its Enter and arrow keys do nothing special.
    for (QWidget* w : std::initializer_list<QWidget*>{E_GName, E_GCode, E_Mobile, Cb_Group, GridGuys, E_AccName,
                                                      E_AccCode, GridAccAll, E_TreeName, E_TreeCode, E_PName,
                                                      GridPersonnel, GridTree[0], GridTree[1], GridTree[2],
                                                      GridTree[3]})
        w->installEventFilter(this);

    // Creating: the style, the party list's query, the parties page without its steps,
    // the advertising groups.
    ApplyDefaultGridStyle(this);
    inPageChange_ = true;
    cxPageControl1->setCurrentWidget(TabGyys);
    inPageChange_ = false;
    MsGroups.Open();
    // The group's id travels as the item's data, from where the activated handler takes it into
    // advertisingGroup_.
    for (MsGroups.First(); !MsGroups.Eof(); MsGroups.Next())
        Cb_Group->addItem(MsGroups.FieldByName(u"GG_Name").AsString(), MsGroups.FieldByName(u"GG_Id").AsInteger());
}

TFSelectTarafHesab::~TFSelectTarafHesab() = default;

int TFSelectTarafHesab::ShowModal() { return ui::ExecModal(*this); }

// Call it after construction and before ShowModal. A kindIndex from 0 to 3 selects that kind and
// loads the party list at once; any other value leaves the list unloaded here, and a later
// FilterGuys treats the missing kind as every kind.
void TFSelectTarafHesab::Prepare(const TSelectTarafHesabOpen& open)
{
    TH_ViewKind = open.viewKind;
    Demand_Code_On = open.demandCode;
    TabGyys->setEnabled(open.guysEnabled);
    TabAccCode->setEnabled(open.accountsEnabled);
    TabPersonnel->setEnabled(open.personnelEnabled);
    cxPageControl1->setTabEnabled(0, open.guysEnabled);
    cxPageControl1->setTabEnabled(1, open.accountsEnabled);
    cxPageControl1->setTabEnabled(2, open.personnelEnabled);
    cxPageControl1->setTabVisible(1, open.accountsVisible);
    cxPageControl1->setTabVisible(2, open.personnelVisible);
    if (open.kindIndex >= 0 && open.kindIndex <= 3) {
        RzRadioGroup1->SetItemIndex(open.kindIndex);
        FilterGuys();
        // A kind that lists no party (a receipt's sellers where only buyers were made):
        // every kind, so that the list is not empty when a party can be chosen.
        if (open.kindIndex != 2 && MsGuys.IsEmpty()) {
            RzRadioGroup1->SetItemIndex(2);
            FilterGuys();
        }
    }
}

void TFSelectTarafHesab::FormShow()
{
    // Remembered now because chooseGuy replaces Demand_Code_On with a heading from the company
    // options. Confirm needs to know later whether the caller itself asked for an account.
    callerDemanded_ = !Demand_Code_On.trimmed().isEmpty();
    // Restored before the balance column is set, since a saved layout could otherwise hide or show
    // that column against the option.
    GridGuys->RestoreLayout();
    // Shown exactly when the option is on, whatever a saved layout says.
    GridGuys->SetColumnVisible(QStringLiteral("Gmandeh"), CompanyOptions().CalcMandeInSelectTaraf);
    // Selecting the page without its steps keeps what Prepare set up: pageChanged(0) would put the
    // kind back to "all" and load the list again.
    inPageChange_ = true;
    cxPageControl1->setCurrentWidget(TabGyys);
    inPageChange_ = false;
    if (TH_ViewKind == THVK_Personnel)
        ShowPage(2);
    else if (TH_ViewKind == THVK_AccCode)
        ShowPage(1);
    else
        E_GName->setFocus();
    // The buyer-kind default: "M" or "S" fills the list (every kind while the caller set
    // none); any other value only shows "all". Before the default party, so that the list
    // it moves in stays.
    const QString buyer = FDM2 ? FDM2->BuyerKind_DefShow.trimmed().toUpper() : QString();
    // Blocked so that moving the radio button does not start a query of its own; the list is
    // loaded below just for "M" and "S".
    Rz_Buyer->blockSignals(true);
    Rz_Buyer->SetItemIndex(buyer == u"M" ? 1 : buyer == u"S" ? 2 : 0);
    Rz_Buyer->blockSignals(false);
    // FilterGuys passes the buyer kind on while the kind is "buyers". With any other kind the
    // default is shown in the box but does not narrow the list.
    if (buyer == u"M" || buyer == u"S")
        FilterGuys();
    if (cxPageControl1->isTabEnabled(0)) {
        const QString def = CompanyOptions().Def_G_Code.trimmed();
        // Moves the cursor without choosing anything. Confirm takes the focused row when nothing
        // has been chosen, so pressing the select button straight away takes this party.
        if (!def.isEmpty() && MsGuys.Active())
            MsGuys.Locate(u"Guy_Code", def);
        if (Installation().BranchMode)
            cxHeader1->setEnabled(false);
    }
}

// Runs the page's steps exactly once. Qt sends no currentChanged when the page is already the
// current one, so calling pageChanged directly also makes Ctrl+1 on the parties page reset it.
void TFSelectTarafHesab::ShowPage(int page)
{
    inPageChange_ = true;
    cxPageControl1->setCurrentIndex(page);
    inPageChange_ = false;
    pageChanged(page);
}

// Starts a page afresh each time it is entered: its list is read again, its name box emptied and
// focused, and the edit strip switched to suit the page.
void TFSelectTarafHesab::pageChanged(int page)
{
    if (page == 0) {
        cxHeader1->setEnabled(!Installation().BranchMode);
        B_ChangeSel->hide();
        E_GName->clear();
        E_GName->setFocus();
        // Index 2 is "every kind". Coming back to this page therefore drops the narrower kind the
        // caller may have asked for in Prepare.
        RzRadioGroup1->SetItemIndex(2);
        FilterGuys();
        MsGuys.OnFilterRecord = nullptr;
        MsGuys.SetFiltered(false);
    } else if (page == 1) {
        // The strip is off for accounts; new ones are made with the plus buttons beside the tree
        // path.
        cxHeader1->setEnabled(false);
        // Closed first, so that the rule parameters are bound to a closed query and the rows are
        // read anew.
        MsAccAll.Close();
        BindAccountRules(MsAccAll);
        MsAccAll.Open();
        // The Changed handler would call ShowTree, which is not wanted while the page is put back
        // to the flat list.
        Rg_AccMode->blockSignals(true);
        Rg_AccMode->SetItemIndex(1);
        Rg_AccMode->blockSignals(false);
        AccPages->setCurrentWidget(AllPage);
        B_ChangeSel->hide();
        TreeParent() = QStringLiteral("0");
        E_AccName->clear();
        E_AccCode->clear();
        E_AccName->setFocus();
    } else {
        cxHeader1->setEnabled(!Installation().BranchMode);
        MsPersonnel.Close();
        MsPersonnel.Open();
        B_ChangeSel->hide();
        E_PName->clear();
        E_PName->setFocus();
    }
}

// Switches the accounts page between the tree and the flat list. It is reached from the radio
// buttons, from Ctrl+T and Ctrl+A, and from Confirm, so it sets the radio itself, with signals
// blocked to keep it from calling back in here.
void TFSelectTarafHesab::ShowTree(bool tree)
{
    Rg_AccMode->blockSignals(true);
    Rg_AccMode->SetItemIndex(tree ? 0 : 1);
    Rg_AccMode->blockSignals(false);
    if (tree) {
        AccPages->setCurrentWidget(TreePage);
        E_TreeName->clear();
        E_TreeCode->clear();
        B_ChangeSel->show();
        if (!treeOpen_)
            openTreeLevel(0, QStringLiteral("0"));
        else
            openTreeLevel(treeLevel_, TreeParent());
        E_TreeName->setFocus();
    } else {
        AccPages->setCurrentWidget(AllPage);
        E_AccName->clear();
        E_AccCode->clear();
        B_ChangeSel->hide();
        E_AccName->setFocus();
    }
}

// The one place that moves the tree. It records level and parent, reads the parent's children and
// shows the grid of that level. Picking a group with code 5 on level 0, for example, calls it with
// level 1 and parent "5", and MsTree then holds the accounts whose P_Code is "5".
void TFSelectTarafHesab::openTreeLevel(int level, const QString& parent)
{
    treeOpen_ = true;
    treeLevel_ = level;
    TreeParent() = parent;
    MsTree.Close();
    // The filter goes before the query is opened, or the text typed for the previous level would
    // hide rows of the new one.
    MsTree.OnFilterRecord = nullptr;
    MsTree.SetFiltered(false);
    BindAccountRules(MsTree);
    MsTree.ParamByName(u"Parent").SetAsString(parent);
    MsTree.Open();
    MsTree.First();
    TreeLevels->setCurrentIndex(level);
    // Clearing the boxes would send textChanged and set up a filter on the level just opened;
    // blocking the signals prevents that.
    E_TreeName->blockSignals(true);
    E_TreeCode->blockSignals(true);
    E_TreeName->clear();
    E_TreeCode->clear();
    E_TreeName->blockSignals(false);
    E_TreeCode->blockSignals(false);
    E_TreeName->setFocus();
}

// The labels show the way from the group down to the current level, so they are emptied together
// with the return to the top.
void TFSelectTarafHesab::backToGroups()
{
    for (QLabel* l : {L_Groh, L_Koll, L_Moein, L_Tafzil})
        l->clear();
    openTreeLevel(0, QStringLiteral("0"));
}

void TFSelectTarafHesab::ChangeSelection() { backToGroups(); }

// Reads the party list again from the kind, the buyer kind and the advertising group. A parameter
// takes effect when the query opens, so a change to any of the three has to come through here.
void TFSelectTarafHesab::FilterGuys()
{
    // No kind chosen yet (a caller that set none): every kind.
    const int kind = RzRadioGroup1->ItemIndex() < 0 ? 2 : RzRadioGroup1->ItemIndex();
    // Indexed by the radio button, whose order is buyer, seller, all, partner, and not by G_Kind.
    // A partner (2) both buys and sells and so appears in every set: index 1, sellers, gives
    // "{1,2}" and lists the parties with G_Kind 1 or 2.
    static const char* const kinds[] = {"{0,2}", "{1,2}", "{0,1,2}", "{2}"};
    Rz_Buyer->setEnabled(kind == 0);
    // The buyer box keeps its index while it is disabled, so it is ignored here unless buyers are
    // listed. Retail selected together with sellers counts as 0, no condition.
    const int buyer = kind == 0 ? Rz_Buyer->ItemIndex() : 0;
    MsGuys.Close();
    BindParams(MsGuys, {{"ViGuys", Session().VisGuys},
                        {"Kinds", QString::fromLatin1(kinds[kind])},
                        {"Buyer", buyer == 1 ? QStringLiteral("M") : buyer == 2 ? QStringLiteral("S") : QString()},
                        {"GroupId", qint64(advertisingGroup_)}});
    MsGuys.Open();
    MsGuys.First();
    // Prepare calls this before the dialog is on screen, and another page may be in front; the
    // focus moves just when the name box can be seen.
    if (isVisible() && cxPageControl1->currentWidget() == TabGyys)
        E_GName->setFocus();
}

void TFSelectTarafHesab::filterByPattern(db::DataSet& ds, const QString& field, const QString& text)
{
    ApplyPatternFilter(text, &ds, field);
}

// Filters the list by the typed name, unless the text begins with the reader's mark. A reader
// types its code character by character, so this runs for each partial text: the name filter is
// taken off at once and the search waits for the closing mark.
void TFSelectTarafHesab::guysNameChanged(const QString& text)
{
    FilterStr = text;
    if (text.startsWith(QStringLiteral("#%"))) {
        // A code from a card or label reader: "#%code#%".
        ApplySearchFilter(QString(), &MsGuys, QStringLiteral("G_Name"));
        // The length test keeps the opening mark from passing as the closing one: "#%" both starts
        // and ends with it, and "#%#%" holds no code.
        if (text.size() > 4 && text.endsWith(QStringLiteral("#%"))) {
            // Cuts two characters from each end: "#%1024#%" has 8 characters, so mid(2, 4) gives
            // "1024".
            const QString code = text.mid(2, text.size() - 4).trimmed();
            // Searches the loaded list, so a code outside the current kind or group is not found
            // and nothing happens. A hit is chosen and confirmed as a double-click would be.
            if (MsGuys.Active() && MsGuys.Locate(u"Guy_Code", code))
                GuysGridChoose();
        }
        return;
    }
    ApplySearchFilter(text, &MsGuys, QStringLiteral("G_Name"));
}

void TFSelectTarafHesab::typeKey(const QString& key)
{
    // Inserts at the caret and replaces a selection, as a real key does. The change sends
    // textChanged, so the list is filtered by on-screen typing too.
    E_GName->insert(key);
    E_GName->setFocus();
}

// Returns true when there is no row to take, and then also drops an earlier choice, so that a
// later Confirm cannot hand back a party picked before the list became empty.
bool TFSelectTarafHesab::emptyAtChoice(const db::DataSet& ds)
{
    if (!isEmpty(ds))
        return false;
    ShowMsg(kMsgTHNoParties);
    Selected_TH.TH_SelectedKind = SK_NonSelected;
    Selected_TH.TH_Code.clear();
    return true;
}

// Fills TH_Dem_AccCode with the account the given database function finds for the choice. On false
// the user has been told already and the caller must not go on to Confirm.
bool TFSelectTarafHesab::takeDemandedAccount(const QString& function, const TRecord& args)
{
    if (Demand_Code_On.trimmed().isEmpty())
        return true;   // no heading fits: chosen without an account; a caller's demand refuses at confirming
    const QString acc = FunctionValue(FDM1->MSConnection1, function, args).toString().trimmed();
    if (acc.isEmpty()) {
        ShowMsg(kMsgTHNoFittingAccount);
        return false;
    }
    Selected_TH.TH_Dem_AccCode = acc;
    return true;
}

// Copies the focused party into Selected_TH and finds its account. False means that nothing was
// listed or that no account fits.
bool TFSelectTarafHesab::chooseGuy()
{
    if (emptyAtChoice(MsGuys))
        return false;
    TTarafHesabValue& v = Selected_TH;
    const auto text = [this](const char16_t* f) { return MsGuys.FieldByName(f).AsString(); };
    v.TH_SelectedKind = SK_GuyCode;
    v.TH_Code = text(u"Guy_Code").trimmed();
    v.TH_Name = text(u"G_Name");
    v.TH_Tell = text(u"Tel");
    v.TH_Addr = text(u"Addr");
    const Currency credit = MsGuys.FieldByName(u"G_Credit").AsCurrency();
    // A credit of zero or less is handed on as no text at all, so the receiver sees a credit only
    // when it is above zero.
    v.TH_Credit = credit > Currency() ? credit.ToPlainString() : QString();
    v.Th_Desc = text(u"Note");
    v.TH_Group = MsGuys.FieldByName(u"G_Group").AsInteger();
    v.TH_Region = MsGuys.FieldByName(u"G_Region").AsInteger();
    // The score is cut to a whole number, not rounded: 12.7 becomes 12.
    v.TH_LoyaltyScore = int(MsGuys.FieldByName(u"LoyaltyScore").AsCurrency().Trunc());
    v.TH_PrintTiltel = text(u"Print_Title");
    v.TH_Mobile = text(u"Mobile");
    v.TH_NationalCode = text(u"National_Code");
    v.TH_Tax_GKind = MsGuys.FieldByName(u"Tax_GKind").AsInteger();
    v.TH_Tax_SKind = MsGuys.FieldByName(u"Tax_SKind").AsInteger();
    // Emptied first, so that the account of an earlier choice cannot pass for this party's when
    // the lookup is skipped.
    v.TH_Dem_AccCode.clear();
    // The party's nature picks the heading, whatever the caller demanded.
    const int kind = MsGuys.FieldByName(u"G_Kind").AsInteger();
    // Partners go with buyers under Acc_Bedeh, sellers under Acc_Bestan. The new value stays in
    // Demand_Code_On after this call, and Confirm reads it there.
    if (kind == 0 || kind == 2)
        Demand_Code_On = CompanyOptions().Acc_Bedeh;
    else if (kind == 1)
        Demand_Code_On = CompanyOptions().Acc_Bestan;
    // The function receives the party and its kind, not the heading. Here the heading only decides
    // whether an account is looked up at all.
    return takeDemandedAccount(QStringLiteral("Guy_AccCode"), {{"G_Code", v.TH_Code}, {"Kind", kind}});
}

bool TFSelectTarafHesab::choosePersonnel()
{
    if (emptyAtChoice(MsPersonnel))
        return false;
    TTarafHesabValue& v = Selected_TH;
    v.TH_SelectedKind = Sk_Personnel;
    v.TH_Code = MsPersonnel.FieldByName(u"P_Code").AsString().trimmed();
    v.TH_Name = MsPersonnel.FieldByName(u"P_Name").AsString();
    v.TH_Tell = MsPersonnel.FieldByName(u"P_Tel").AsString();
    v.TH_Addr = MsPersonnel.FieldByName(u"P_Add").AsString();
    v.TH_Credit.clear();
    v.TH_Dem_AccCode.clear();
    v.Th_Desc.clear();
    v.TH_Group = v.TH_Region = v.TH_LoyaltyScore = 0;
    // Unlike for a party, the demanded heading itself is passed on, as P_Code, so the lookup
    // depends on it.
    return takeDemandedAccount(QStringLiteral("Personnel_AccCode"),
                               {{"Personnel_Code", v.TH_Code}, {"P_Code", Demand_Code_On.trimmed()}});
}

// Serves both the flat list and the tree, which share the columns it reads. An account is its own
// demanded account, so the same code fills both fields. The caller must have made sure that there
// is a row.
bool TFSelectTarafHesab::chooseAccount(db::DataSet& ds)
{
    TTarafHesabValue& v = Selected_TH;
    v.TH_SelectedKind = SK_AccCode;
    v.TH_Code = v.TH_Dem_AccCode = ds.FieldByName(u"Acc_Code").AsString().trimmed();
    v.TH_Name = ds.FieldByName(u"Acc_Name").AsString().trimmed();
    v.Th_Desc.clear();
    return true;
}

// Runs on a double-click, on Enter in the grid and on a code from the reader. It takes the focused
// row even when an earlier choice exists; Confirm then finds a choice in place and goes straight
// to its checks.
void TFSelectTarafHesab::GuysGridChoose()
{
    if (chooseGuy())
        Confirm();
}

void TFSelectTarafHesab::PersonnelGridChoose()
{
    if (choosePersonnel())
        Confirm();
}

void TFSelectTarafHesab::AccAllGridChoose()
{
    // Tested here because chooseAccount reads the row without looking whether there is one.
    if (isEmpty(MsAccAll)) {
        ShowMsg(kMsgTHNoAccounts);
        backToGroups();
        return;
    }
    chooseAccount(MsAccAll);
    Confirm();
}

// Takes one step in the tree for the focused row. Levels 0 and 1 just lead down, as their accounts
// cannot be picked; level 2 either picks or leads down; level 3 is the last and can only pick.
void TFSelectTarafHesab::TreeGridChoose()
{
    const bool empty = isEmpty(MsTree);
    const auto name = [this] { return MsTree.FieldByName(u"Acc_Name").AsString().trimmed(); };
    const auto code = [this] { return MsTree.FieldByName(u"Acc_Code").AsString().trimmed(); };
    switch (treeLevel_) {
    case 0:
    case 1:
        if (empty) {
            ShowMsg(treeLevel_ == 0 ? kMsgTHNoGroups : kMsgTHNoGeneral);
            Selected_TH.TH_Dem_AccCode.clear();
            Selected_TH.TH_SelectedKind = SK_NonSelected;
            // With no rows on the first two levels there is nothing below to reach, so the dialog
            // closes as cancelled. On the deeper levels the user is sent back to the groups
            // instead.
            done(mrCancel);
            return;
        }
        (treeLevel_ == 0 ? L_Groh : L_Koll)->setText(name());
        // The label above is set before this call because the level's rows, and with them the
        // name, are replaced when MsTree opens again.
        openTreeLevel(treeLevel_ + 1, code());
        return;
    default:
        if (empty) {
            ShowMsg(treeLevel_ == 2 ? kMsgTHNoSubsidiary : kMsgTHNoDetail);
            backToGroups();
            return;
        }
        // At level 2 an account without children has true_code "1" and is picked. One with
        // children has "0", so its code becomes the parent for level 3.
        if (MsTree.FieldByName(u"true_code").AsString() == u"1") {
            (treeLevel_ == 2 ? L_Moein : L_Tafzil)->setText(name());
            chooseAccount(MsTree);
            Confirm();
        } else if (treeLevel_ == 2 && MsTree.FieldByName(u"Has_Child").AsBoolean()) {
            L_Moein->setText(name());
            openTreeLevel(3, code());
        } else {
            ShowMsg(kMsgTHNotLeaf);
        }
    }
}

// Gives the name box of the view in front; F6 and the refusals in Confirm put the caret there.
QLineEdit* TFSelectTarafHesab::nameBox() const
{
    QWidget* page = cxPageControl1->currentWidget();
    if (page == TabAccCode)
        return AccPages->currentWidget() == TreePage ? E_TreeName : E_AccName;
    return page == TabPersonnel ? E_PName : E_GName;
}

void TFSelectTarafHesab::caretToName() { nameBox()->setFocus(); }

// Takes the focused row if nothing has been chosen yet, then checks the choice and closes. Each
// failed check shows its message or moves the user on and leaves the dialog open.
void TFSelectTarafHesab::Confirm()
{
    QWidget* page = cxPageControl1->currentWidget();
    TTarafHesabValue& v = Selected_TH;
    // 1, 2: nothing chosen yet: the focused row.
    if (v.TH_SelectedKind == SK_NonSelected) {
        if (page == TabGyys && !isEmpty(MsGuys)) {
            if (!chooseGuy())
                return;
        } else if (page == TabPersonnel && !isEmpty(MsPersonnel)) {
            if (!choosePersonnel())
                return;
        } else if (page == TabAccCode) {
            // As a double-click on the focused row, without confirming: the tree walks
            // down (or says why not); an empty all-codes list says so.
            if (AccPages->currentWidget() == TreePage) {
                // A row that cannot be picked, or an empty level, goes to TreeGridChoose, which
                // opens the next level or reports the reason. This press of the button then ends
                // without a choice.
                if (isEmpty(MsTree) || MsTree.FieldByName(u"true_code").AsString() != u"1") {
                    TreeGridChoose();
                    return;
                }
                // Completes the path display for the picked account; the label belongs to the
                // level it was found on.
                if (treeLevel_ >= 2)
                    (treeLevel_ == 2 ? L_Moein : L_Tafzil)->setText(MsTree.FieldByName(u"Acc_Name").AsString().trimmed());
                chooseAccount(MsTree);
            } else {
                if (isEmpty(MsAccAll)) {
                    ShowMsg(kMsgTHNoAccounts);
                    backToGroups();
                    return;
                }
                chooseAccount(MsAccAll);
            }
        }
    }
    // 3.
    if (v.TH_SelectedKind == SK_NonSelected || v.TH_Code.isEmpty() || v.TH_Name.isEmpty()) {
        ShowMsg(kMsgTHChoose);
        if (page == TabAccCode)
            ShowTree(true);
        else
            caretToName();
        return;
    }
    // 4: an account was demanded (by the caller, or by the heading a choice put in its
    // place) and the choice has none.
    if ((callerDemanded_ || !Demand_Code_On.trimmed().isEmpty()) && v.TH_Dem_AccCode.isEmpty()) {
        if (page == TabAccCode) {
            ShowTree(true);
            TreeGridChoose();
        } else {
            ShowMsg(kMsgTHWrongAccount);
            caretToName();
        }
        return;
    }
    // 5.
    if (Installation().BranchMode && FDM1 && !FDM1->CntCodeInBranch.trimmed().isEmpty()
        && v.TH_Code == FDM1->CntCodeInBranch.trimmed()) {
        ShowMsg(kMsgTHCentre);
        caretToName();
        return;
    }
    // Reached after all the checks have passed; the opener reads Selected_TH when it sees mrOk.
    done(mrOk);
}

// Escape ends with mrCancel, the same result as the back button, instead of going through
// QDialog's own reject.
void TFSelectTarafHesab::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        done(mrCancel);
        return;
    }
    QDialog::keyPressEvent(e);
}

// Handles the keys of the boxes and grids before the widgets see them. The keys valid on the whole
// dialog come first, then Enter in a grid, then movement between the boxes; returning true keeps
// the key from the widget.
bool TFSelectTarafHesab::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool ctrl = k->modifiers() & Qt::ControlModifier;
    if (k->key() == Qt::Key_Escape) {
        done(mrCancel);
        return true;
    }
    if (ctrl && (k->key() == Qt::Key_1 || k->key() == Qt::Key_2 || k->key() == Qt::Key_3)) {
        // The key codes of the digits follow one another, so Ctrl+1 gives page 0 and Ctrl+3 gives
        // page 2.
        const int page = k->key() - Qt::Key_1;
        if (cxPageControl1->isTabVisible(page))
            ShowPage(page);
        return true;
    }
    // On the accounts page Ctrl+A switches to the flat list and so does not select the text of a
    // box; on the other pages it keeps its usual meaning.
    if (ctrl && cxPageControl1->currentWidget() == TabAccCode && (k->key() == Qt::Key_A || k->key() == Qt::Key_T)) {
        ShowTree(k->key() == Qt::Key_T);
        return true;
    }
    if (k->key() == Qt::Key_F6 && !ctrl) {
        caretToName();
        return true;
    }
    if ((k->key() == Qt::Key_F2 || k->key() == Qt::Key_F3 || k->key() == Qt::Key_F4) && !ctrl) {
        if (k->key() == Qt::Key_F2)
            StripNew();
        else if (k->key() == Qt::Key_F3)
            StripDelete();
        else
            StripEdit();
        return true;
    }
    const auto isGrid = [&](QObject* w) {
        return w == GridGuys || w == GridPersonnel || w == GridAccAll || w == GridTree[0] || w == GridTree[1]
               || w == GridTree[2] || w == GridTree[3];
    };
    if (isGrid(o)) {
        if (IsEnterPress(e)) {
            if (o == GridGuys)
                GuysGridChoose();
            else if (o == GridPersonnel)
                PersonnelGridChoose();
            else if (o == GridAccAll)
                AccAllGridChoose();
            else
                TreeGridChoose();
            return true;
        }
        // Other keys stay with the grid; the arrows must go on moving between its rows.
        return QDialog::eventFilter(o, e);
    }
    // The boxes of a page: Enter to its grid, Down to the next box (the grid from the
    // last), Up to the name box, Delete clears the box and its filter.
    struct PageBoxes {
        QList<QWidget*> boxes;
        QWidget* grid;
    };
    // Built anew for each key, because the grid that belongs to the tree's boxes changes with the
    // level shown.
    const PageBoxes pages[] = {{{E_GName, E_GCode, E_Mobile, Cb_Group}, GridGuys},
                               {{E_AccName, E_AccCode}, GridAccAll},
                               {{E_TreeName, E_TreeCode}, TreeLevels->currentWidget()},
                               {{E_PName}, GridPersonnel}};
    for (const PageBoxes& p : pages) {
        const int i = int(p.boxes.indexOf(static_cast<QWidget*>(o)));
        if (i < 0)
            continue;
        if (IsEnterPress(e)) {
            p.grid->setFocus();
            return true;
        }
        // From E_GCode, index 1 of 4, Down goes to E_Mobile; from Cb_Group, index 3, there is no
        // next box and the grid takes the focus. Down and Up therefore leave the group box instead
        // of stepping through its entries.
        if (IsKeyPress(e, Qt::Key_Down)) {
            (i + 1 < p.boxes.size() ? p.boxes[i + 1] : p.grid)->setFocus();
            return true;
        }
        if (IsKeyPress(e, Qt::Key_Up)) {
            p.boxes[0]->setFocus();
            return true;
        }
        if (IsKeyPress(e, Qt::Key_Delete)) {
            // The group box is not a line edit, so Delete there passes through to normal handling.
            if (auto* edit = qobject_cast<QLineEdit*>(o)) {
                if (edit == E_TreeName) {
                    filterByPattern(MsTree, QStringLiteral("Acc_Name"), QString());   // the text stays
                } else {
                    edit->clear();
                }
                return true;
            }
        }
        break;
    }
    return QDialog::eventFilter(o, e);
}

// Must run before another module opens one of these screens or asks for a party through the two
// hooks set below.
void RegisterPartyScreens()
{
    RegisterScreen<TFSelectTarafHesab>(QStringLiteral("TFSelectTarafHesab"));
    RegisterRegionScreens();
    RegisterTemplatePartyPicker();
    RegisterDraftGuyScreens();
    RegisterPartyReportScreens();
    RegisterPartyEditor();
    RegisterPriceGroupScreens();
    RegisterAdvertisingGroupScreens();
    // The hook lets other modules pick a party without knowing the dialog's class. It gives no
    // value when the user cancels.
    SelectTarafHesabPeer() = [](QWidget* owner, const TSelectTarafHesabOpen& open) -> std::optional<TTarafHesabValue> {
        std::optional<TTarafHesabValue> out;
        TryDatabase(QStringLiteral("FSelectTarafHesab"), QString(), [&] {
            TFSelectTarafHesab d(owner);
            d.Prepare(open);
            // Copied out here because the dialog lives inside this lambda and is gone when it
            // returns.
            if (d.ShowModal() == mrOk)
                out = d.Selected_TH;
        });
        return out;
    };
    // The shared dialog's party box: every kind listed, the account under the heading.
    ShareFormPeers().SelectTarafHesab = [](QWidget* owner, const QString& demandCode, TTarafHesabValue& selected) {
        TSelectTarafHesabOpen o;
        o.demandCode = demandCode;
        o.kindIndex = 2;
        const auto th = SelectTarafHesab(owner, o);
        // The caller's value is overwritten after a real choice and left as it was after a cancel,
        // which the returned flag reports.
        if (th)
            selected = *th;
        return th.has_value();
    };
}

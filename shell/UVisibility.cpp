/*
 * Edits which codes a user may see, one kind of master data at a time, and the defaults for new
 * entries of each kind. SelectedUser and SelectedPage name the list being edited: LoadWorkingList
 * reads it into WorkingList, and fillGrids divides the master codes between the offered and the
 * chosen grid. Adding and removing change WorkingList, rebuild both grids and set UpdateChange;
 * SaveList sends the chosen grid to the server. Moving to another user or kind goes through
 * settleChanges first. While loading_ is set, signals raised by the code's own moves are ignored.
 */
#include "shell/UVisibility.h"
#include "platform/db/StoredProc.h"

#include "core/ErrorLog.h"
#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UMasterLookups.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "platform/grid/GridView.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The row number is the kind, and it indexes master_, Offered, Chosen, G_Def and the parameters
// D0, D1 and so on. Some kinds are also tested by number: 0 in shownCode, 2 for the goods filter,
// and ranges up to 3 for the tick and search boxes. A new order here means changing those tests,
// kDefaultsOrder and kDefaultsCaption as well.
const TVisKind kKinds[VisKindCount] = {
    {"Vi_Anbar", "AnbarID", "A_Code", "A_Name", "", "VAnbarDef", "انتخاب انبار", "ليست انبار هاي تعريف شده براي سيستم",
     "ليست انبار هايي که برای کاربر قابل دسترسی هستند"},
    {"Vi_Guys", "Guys", "Guy_Code", "G_Name", "G_Active", "VGuysDef", "انتخاب اشخاص", "ليست اشخاص تعريف شده براي سيستم",
     "ليست اشخاصی که برای کاربر قابل دسترسی هستند"},
    {"Vi_Kala", "KalaId", "K_Code", "K_Name1", "Active", "VKalaDef", "انتخاب کالا ها", "ليست کالاهای تعريف شده براي سيستم",
     "ليست کالاهایی که برای کاربر قابل دسترسی هستند"},
    {"Vi_Acc", "Accounting_Code", "Acc_Code", "Acc_Name", "", "VAccDef", "انتخاب کد حسابداری",
     "ليست کدهای حسابداری تعريف شده براي سيستم", "ليست کدهایی که برای کاربر قابل دسترسی هستند"},
    {"Vi_Bank", "Bank", "B_Code", "B_Name", "", "VBankDef", "انتخاب بانک ها", "ليست بانکهای تعريف شده براي سيستم",
     "ليست بانکهایی که برای کاربر قابل دسترسی هستند"},
    {"Vi_Sandogh", "Sandogh", "S_Code", "S_Name", "", "VSandoghDef", "انتخاب صندوق ها", "ليست صندوق های تعريف شده براي سيستم",
     "ليست صندوق هایی که برای کاربر قابل دسترسی هستند"},
    {"Vi_Daramad", "Daramad", "D_Code", "D_Name", "", "VDaramadDef", "انتخاب درآمدها", "ليست درآمد های تعريف شده براي سيستم",
     "ليست درآمد هایی که برای کاربر قابل دسترسی هستند"},
    {"Vi_Hazineh", "Hazineh", "H_Code", "H_Name", "", "VHazinehDef", "انتخاب هزینه ها", "ليست  هزینه های  تعريف شده براي سيستم",
     "ليست هزینه هایی که برای کاربر قابل دسترسی هستند"},
};

// The order of the defaults' choice groups on the page.
const int kDefaultsOrder[VisKindCount] = {3, 1, 0, 4, 5, 7, 6, 2};
// Indexed by kind, not by place on the page: the first group shown is kind 3, so it takes the
// fourth caption.
const char* const kDefaultsCaption[VisKindCount] = {
    " ایجاد دسترسی برای انبارها ", " ایجاد دسترسی برای اشخاص ", "ایجاد دسترسی برای کالاها ",
    " ایجاد دسترسی برای کد های حسابداری ", " ایجاد دسترسی برای بانک ها", " ایجاد دسترسی برای صندوق ها",
    " ایجاد دسترسی برای درآمد ها", " ایجاد دسترسی برای هزینه ها"};
// Indexed by the radio button's id: 0 gives N (access for the current user only), 1 gives A (for
// all users automatically), 2 gives Q (ask). The constructor does the reverse when it reads the
// stored letters.
const char kLetters[3] = {'N', 'A', 'Q'};

const QString kMsgSaved = QStringLiteral("ثبت بدرستی انجام شد");

// The editor page's save: one list of one user, through the server, which requires the
// editing user's right.
const TOperation kSaveList{
    .procedure = QStringLiteral("Set_User_Visibility"),
    .args = {"User_code", "Vi_Column", "Vi_List"},
    .failure = kMsgInsertFailed,
    .error = kMsgInsertFailed,
};

// The form in which codes are compared, so " a1" and "A1" count as the same. The lists and grids
// keep the code as it was written.
QString key(const QString& code) { return code.trimmed().toUpper(); }

// Warehouses of 900 and above are not offered nor shown (codes compared as text).
bool shownCode(int kind, const QString& code) { return kind != 0 || code < QLatin1String("900"); }

} // namespace

// The index is not checked, so kind must lie between 0 and VisKindCount - 1.
const TVisKind& VisKind(int kind) { return kKinds[kind]; }

TFUser_Access::TFUser_Access(QWidget* owner) : TQxForm(owner)
{
    setWindowModality(Qt::ApplicationModal);  // opened over the main window, which waits for it
    setObjectName(QStringLiteral("FUser_Access"));
    setWindowTitle(QStringLiteral("دسترسی کاربران"));
    auto* root = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    root->addWidget(PageControl, 1);

    // The defaults page.
    Tb_Defaults = new QWidget;
    Tb_Defaults->setObjectName(QStringLiteral("Tb_Defaults"));
    auto* dl = new QVBoxLayout(Tb_Defaults);
    Ch_VisActive = new QCheckBox(
        QStringLiteral("ایجاد دسترسی برای کاربران فعال باشد. (در صورت غیر فعال بودن برای همه کاربران در تمامی قسمت ها دسترسی فعال است.)"),
        Tb_Defaults);
    dl->addWidget(Ch_VisActive);
    auto* groups = new QGridLayout;
    for (int i = 0; i < VisKindCount; ++i) {
        // i is the place on the page and kind the row in kKinds; G_Def is filled by kind, so
        // loading and saving need not know the page order.
        const int kind = kDefaultsOrder[i];
        auto* box = new QGroupBox(QString::fromUtf8(kDefaultsCaption[kind]), Tb_Defaults);
        auto* bl = new QVBoxLayout(box);
        G_Def[kind] = new QButtonGroup(box);
        const char* const choices[3] = {"دسترسی فقط برای کاربر فعال (در حال کار با سیستم) ایجاد شود.",
                                        "بصورت اتوماتیک دسترسی برای همه کاربران ایجاد شود.",
                                        "برای ایجاد دسترسی برای همه کاربران سوال شود."};
        for (int c = 0; c < 3; ++c) {
            auto* r = new QRadioButton(QString::fromUtf8(choices[c]), box);
            // The id is the position in kLetters, so the order of the choices above and that of
            // the letters must stay the same.
            G_Def[kind]->addButton(r, c);
            bl->addWidget(r);
        }
        groups->addWidget(box, i / 3, i % 3);  // three a row: the page fits a screen of 768 lines
    }
    dl->addLayout(groups);
    B_ApplyDefaults = new QPushButton(QStringLiteral("اعمال تغییرات     Ctrl+S"), Tb_Defaults);
    B_ApplyDefaults->setAutoDefault(false);
    dl->addWidget(B_ApplyDefaults);
    PageControl->addTab(Tb_Defaults, QStringLiteral("آیتم های پیش فرض"));

    // The list editor.
    Tb_Editor = new QWidget;
    Tb_Editor->setObjectName(QStringLiteral("Tb_Editor"));
    auto* el = new QVBoxLayout(Tb_Editor);
    UsersGrid = new grid::GridView(Tb_Editor);
    UsersGrid->setObjectName(QStringLiteral("UsersGrid"));
    el->addWidget(UsersGrid, 1);
    KindPages = new QTabWidget(Tb_Editor);
    el->addWidget(KindPages, 2);
    for (int k = 0; k < VisKindCount; ++k) {
        // Both tables of a kind have the same fields in the same order. fillGrids appends its
        // values in that order and BuildVisibilityList reads the code as the second one.
        for (db::MemTable* t : {&Offered[k], &Chosen[k]}) {
            t->AddField(QStringLiteral("Sel"), db::FieldKind::Boolean);
            t->AddField(QStringLiteral("Code"), db::FieldKind::String);
            t->AddField(QStringLiteral("Name"), db::FieldKind::String);
            t->CreateTable();
        }
        auto* page = new QWidget;
        auto* pl = new QHBoxLayout(page);
        // Builds one half of the page and gives its check box and search box back through the
        // reference parameters. The handlers connected inside capture t, which stands for a member
        // table and so is still there when they run.
        auto side = [&](db::MemTable& t, const char* title, QCheckBox*& all, QLineEdit*& search) {
            auto* box = new QGroupBox(QString::fromUtf8(title), page);
            auto* bl = new QVBoxLayout(box);
            // For the later kinds the check box pointers are not assigned here, hence the null
            // test in SelectPage.
            if (k <= 3) {
                all = new QCheckBox(QStringLiteral("همه"), box);
                bl->addWidget(all);
                connect(all, &QCheckBox::toggled, this, [&t](bool on) { TickAll(t, on); });
            }
            if (k >= 1 && k <= 3) {
                auto* row = new QHBoxLayout;
                search = new QLineEdit(box);
                row->addWidget(new QLabel(QStringLiteral("جستجوي نام :"), box));
                row->addWidget(search, 1);
                bl->addLayout(row);
                // The search filters only this grid's rows; WorkingList is not touched by it.
                connect(search, &QLineEdit::textChanged, this, [this, &t](const QString& text) { applySearch(t, text); });
            }
            auto* g = new grid::GridView(box);
            g->SetDataSet(&t);
            g->SetColumns({{QStringLiteral("Sel"), QStringLiteral("انتخاب"), 50, true, false},
                           {QStringLiteral("Code"), QStringLiteral("کد"), 90, true, true},
                           {QStringLiteral("Name"), QStringLiteral("نام"), 200, true, true}});
            bl->addWidget(g, 1);
            pl->addWidget(box, 1);
            return g;
        };
        // side adds its box to the page itself, so the order of these calls is the order on the
        // page: offered codes, buttons, chosen codes.
        OfferedGrid[k] = side(Offered[k], kKinds[k].offeredTitle, Ch_AllOffered[k], E_SearchOffered[k]);
        auto* mid = new QVBoxLayout;
        B_Add[k] = new QPushButton(QStringLiteral("+"), page);
        B_Add[k]->setToolTip(QStringLiteral("ثبت کالا در انبار +"));
        B_Remove[k] = new QPushButton(QStringLiteral("-"), page);
        B_Remove[k]->setToolTip(QStringLiteral("کسر کالا ار انبار -"));
        for (QPushButton* b : {B_Add[k], B_Remove[k]}) {
            b->setAutoDefault(false);
            mid->addWidget(b);
        }
        pl->addLayout(mid);
        ChosenGrid[k] = side(Chosen[k], kKinds[k].chosenTitle, Ch_AllChosen[k], E_SearchChosen[k]);
        connect(B_Add[k], &QPushButton::clicked, this, &TFUser_Access::AddTicked);
        connect(B_Remove[k], &QPushButton::clicked, this, &TFUser_Access::RemoveTicked);
        KindPages->addTab(page, QString::fromUtf8(kKinds[k].page));
        if (k == 2) {
            B_ShowGoodsFilter = new QPushButton(QStringLiteral("فيلتر"), page);
            B_ShowGoodsFilter->setToolTip(QStringLiteral("فيلتر گذاري = F6"));
            B_ShowGoodsFilter->setAutoDefault(false);
            mid->addWidget(B_ShowGoodsFilter);
        }
    }
    P_GoodsFilter = new QGroupBox(QStringLiteral("انتخاب گروه و بخش"), Tb_Editor);
    auto* gf = new QFormLayout(P_GoodsFilter);
    L_GroupKala = new QComboBox(P_GoodsFilter);
    L_SectionKala = new QComboBox(P_GoodsFilter);
    L_Maker = new QComboBox(P_GoodsFilter);
    gf->addRow(QStringLiteral("گروه کالا :"), L_GroupKala);
    gf->addRow(QStringLiteral("بخش کالا :"), L_SectionKala);
    gf->addRow(QStringLiteral("سازنده كالا :"), L_Maker);
    auto* gb = new QHBoxLayout;
    B_ApplyGoodsFilter = new QPushButton(QStringLiteral("فيلتر گذاري = F6"), P_GoodsFilter);
    B_ClearGoodsFilter = new QPushButton(QStringLiteral("حذف فيلتر = Delete"), P_GoodsFilter);
    B_HideGoodsFilter = new QPushButton(QStringLiteral("بازگشت"), P_GoodsFilter);
    for (QPushButton* b : {B_ApplyGoodsFilter, B_ClearGoodsFilter, B_HideGoodsFilter}) {
        b->setAutoDefault(false);
        gb->addWidget(b);
    }
    gf->addRow(gb);
    P_GoodsFilter->hide();
    el->addWidget(P_GoodsFilter);
    connect(B_ShowGoodsFilter, &QPushButton::clicked, P_GoodsFilter, &QWidget::show);
    connect(B_HideGoodsFilter, &QPushButton::clicked, P_GoodsFilter, &QWidget::hide);
    connect(B_ApplyGoodsFilter, &QPushButton::clicked, this, &TFUser_Access::ApplyGoodsFilter);
    connect(B_ClearGoodsFilter, &QPushButton::clicked, this, &TFUser_Access::ClearGoodsFilter);
    connect(L_GroupKala, &QComboBox::currentIndexChanged, this, [this](int) {
        // The sections of the chosen group only.
        L_SectionKala->clear();
        // With no group chosen the section box is left empty and disabled, as sections are read
        // per group.
        L_SectionKala->setEnabled(L_GroupKala->currentIndex() >= 0);
        if (L_GroupKala->currentIndex() < 0)
            return;
        TryDatabaseLogged(objectName(), [&] {
            db::Query q(&company());
            lookups::GoodsSections(q, L_GroupKala->currentData().toString());
            q.Open();
            for (q.First(); !q.Eof(); q.Next())
                L_SectionKala->addItem(q.FieldByName(u"GI_Name").AsString(), q.FieldByName(u"GI_Code").AsString());
            // A combo box makes the first item added to it current. Going back to -1 keeps the
            // section out of the filter until one is picked.
            L_SectionKala->setCurrentIndex(-1);
        });
    });
    B_Save = new QPushButton(QStringLiteral("اعمال تغییرات     Ctrl+S"), Tb_Editor);
    B_Save->setAutoDefault(false);
    el->addWidget(B_Save);
    PageControl->addTab(Tb_Editor, QStringLiteral("ایجاد دسترسی"));

    B_Back = new QPushButton(QStringLiteral("بازگشت Esc"), this);
    B_Back->setAutoDefault(false);
    root->addWidget(B_Back);

    MsUsers.SetConnection(&company());
    MsUsers.SetStoredProcName(QStringLiteral("VisibilityUsers"));
    UsersGrid->SetDataSet(&MsUsers);
    UsersGrid->SetColumns({{QStringLiteral("User_Note"), QStringLiteral("شرح"), 200, true, true},
                           {QStringLiteral("User_famil"), QStringLiteral("نام کاربر"), 200, true, true},
                           {QStringLiteral("Gw_Code"), QStringLiteral("کد گروه"), 80, true, true},
                           {QStringLiteral("User_code"), QStringLiteral("کد کاربر"), 80, true, true}});

    connect(B_ApplyDefaults, &QPushButton::clicked, this, &TFUser_Access::SaveDefaults);
    connect(B_Save, &QPushButton::clicked, this, &TFUser_Access::SaveList);
    connect(B_Back, &QPushButton::clicked, this, &QWidget::close);
    // Connected before the stored setting is read below, so ticking the box from the database
    // already passes through enableEditor.
    connect(Ch_VisActive, &QCheckBox::toggled, this, &TFUser_Access::enableEditor);
    // Connected after the tabs were added, so building the pages does not trigger a selection.
    connect(KindPages, &QTabWidget::currentChanged, this, [this](int k) {
        if (!loading_)
            SelectPage(k);
    });
    // Moving to another row selects that user, unless the move comes from opening or refreshing
    // the list.
    connect(&MsUsers, &db::DataSet::CurrentChanged, this, [this](int) {
        if (!loading_ && MsUsers.Active() && !MsUsers.IsEmpty())
            SelectUser(MsUsers.FieldByName(u"User_code").AsString());
    });

    if (!TryDatabase(objectName(), {}, [&] {
            db::StoredProc o(&company());
            o.SetStoredProcName(QStringLiteral("VisibilityDefaults"));
            o.Open();
            // Without a row of defaults the switch is off and each kind falls back to the third
            // choice.
            Ch_VisActive->setChecked(!o.IsEmpty() && o.FieldByName(u"VisUserIsActive").AsBoolean());
            for (int k = 0; k < VisKindCount; ++k) {
                const QString v = o.IsEmpty() ? QString() : o.FieldByName(QString::fromLatin1(kKinds[k].defColumn)).AsString();
                // N selects button 0 and A button 1; Q, empty text or any other letter selects
                // button 2.
                G_Def[k]->button(v == u"N" ? 0 : v == u"A" ? 1 : 2)->setChecked(true);
            }
            // Needed before the first LoadWorkingList, which takes the names, and the codes meant
            // by ALL, from master_.
            loadMasters();
            db::Query g(&company());
            lookups::GoodsGroups(g);
            g.Open();
            for (g.First(); !g.Eof(); g.Next())
                L_GroupKala->addItem(g.FieldByName(u"GI_Name").AsString(), g.FieldByName(u"GI_Code").AsString());
            // Filling the box made the first group current and loaded its sections; going back to
            // -1 raises the handler again, which empties them.
            L_GroupKala->setCurrentIndex(-1);
            lookups::ProducersByCode(g);
            g.Open();
            for (g.First(); !g.Eof(); g.Next())
                L_Maker->addItem(g.FieldByName(u"SZ_Name").AsString(), g.FieldByName(u"M_Code").AsString());
            L_Maker->setCurrentIndex(-1);
            // Opening the list may report a current row; the first user is chosen explicitly below
            // instead.
            loading_ = true;
            MsUsers.Open();
            loading_ = false;
        })) {
        // An error while the users were being opened would otherwise leave the flag set and the
        // screen deaf to changes of user and page.
        loading_ = false;
    }
    // setChecked sends no signal when the state stays the same, so an unticked switch needs this
    // call to disable the controls.
    enableEditor();
    if (MsUsers.Active() && !MsUsers.IsEmpty()) {
        MsUsers.First();
        // Set directly and not through SelectUser, as there are no earlier changes to settle.
        SelectedUser = MsUsers.FieldByName(u"User_code").AsString();
        LoadWorkingList();
    }
}

void TFUser_Access::FormShow() { PageControl->setCurrentWidget(Tb_Defaults); }

// The switch itself and the button that saves it stay usable, so access control can be turned on
// again. The editor and the choices of defaults follow the switch.
void TFUser_Access::enableEditor()
{
    Tb_Editor->setEnabled(Ch_VisActive->isChecked());
    for (QButtonGroup* g : G_Def)
        for (QAbstractButton* b : g->buttons())
            b->setEnabled(Ch_VisActive->isChecked());
}

// Reads the codes and names of each kind into memory once, so fillGrids can rebuild its grids
// without the server. Entries created while the screen is open are therefore not seen.
void TFUser_Access::loadMasters()
{
    for (int k = 0; k < VisKindCount; ++k) {
        const TVisKind& d = kKinds[k];
        // The table and field names are the program's own.
        db::Query q(&company());
        // For kind 1 this gives "SELECT Guy_Code AS Code, G_Name AS Name FROM dbo.Guys WHERE
        // G_Active ORDER BY Guy_Code". A kind with an empty condition has no WHERE at all.
        q.SetSQL(QStringLiteral("SELECT %1 AS Code, %2 AS Name FROM dbo.%3 %4 ORDER BY %1")
                     .arg(QLatin1String(d.codeField), QLatin1String(d.nameField), QLatin1String(d.table),
                          *d.where ? QStringLiteral("WHERE %1").arg(QLatin1String(d.where)) : QString()));
        q.Open();
        master_[k].clear();
        for (q.First(); !q.Eof(); q.Next())
            master_[k].append({q.FieldByName(u"Code").AsString(), q.FieldByName(u"Name").AsString()});
    }
}

void TFUser_Access::LoadWorkingList()
{
    // Unsaved changes are dropped here, so a caller that may have some runs settleChanges first.
    WorkingList.clear();
    UpdateChange = false;
    if (SelectedUser.isEmpty()) {
        fillGrids();
        return;
    }
    const TVisKind& d = kKinds[SelectedPage];
    TryDatabase(objectName(), {}, [&] {
        db::Query q(&company());
        // The query reads one column of one user, named by the kind. It tells apart the word ALL,
        // in any letter case, and a list of codes separated by commas.
        q.SetSQL(QStringLiteral("SELECT upper(btrim(coalesce(u.%1, ''))) = 'ALL' AS IsAll, "
                                "(SELECT string_agg(s.String, ',') FROM dbo.SpilitString(u.%1, ',') s) AS Codes "
                                "FROM dbo.V_Users u WHERE u.User_code = :Code")
                     .arg(QLatin1String(d.column)));
        q.ParamByName(u"Code").SetAsString(SelectedUser);
        q.Open();
        if (!q.IsEmpty()) {
            if (q.FieldByName(u"IsAll").AsBoolean()) {
                // ALL is spelled out as the master's codes, so it can be edited like any other
                // list; saving it then sends those codes and not the word.
                for (const auto& [code, name] : master_[SelectedPage])
                    WorkingList << code;
            } else {
                const QString codes = q.FieldByName(u"Codes").AsString();
                // Splitting empty text would give a list holding one empty code, so the list is
                // left empty instead.
                if (!codes.isEmpty())
                    WorkingList = codes.split(QLatin1Char(','));
            }
        }
    });
    // Runs after a failed read too, so the grids do not go on showing the previous user's codes.
    fillGrids();
}

// Rebuilds both tables of the current kind from WorkingList and master_. Rows are added unticked,
// so earlier ticks are gone after each call.
void TFUser_Access::fillGrids()
{
    const int k = SelectedPage;
    QSet<QString> chosen;
    for (const QString& c : WorkingList)
        chosen.insert(key(c));
    Offered[k].EmptyTable();
    Chosen[k].EmptyTable();
    // The chosen list in the working list's order; the offered list in the master's.
    QHash<QString, QString> names;
    // Also serves as the test of whether a code exists: one that is not in the master gets no row
    // among the chosen.
    for (const auto& [code, name] : master_[k])
        names.insert(key(code), name);
    // The goods filter narrows only what is offered, and only for kind 2; goods already chosen
    // stay visible under any filter.
    for (const auto& [code, name] : master_[k])
        if (shownCode(k, code) && !chosen.contains(key(code)) && (k != 2 || !goodsFiltered_ || goodsOffer_.contains(key(code))))
            Offered[k].AppendRecord({false, code, name});
    // A code listed twice gets one row, at its first place. With "a1,A1,zz" in the list and only
    // A1 in the master, one row appears, with the code a1 and the name of A1.
    QSet<QString> seen;
    for (const QString& c : WorkingList)
        if (names.contains(key(c)) && shownCode(k, c) && !seen.contains(key(c))) {
            seen.insert(key(c));
            Chosen[k].AppendRecord({false, c, names.value(key(c))});
        }
    Offered[k].First();
    Chosen[k].First();
}

void TFUser_Access::ApplyGoodsFilter()
{
    // Each condition only when its box is filled; the values go as parameters.
    QStringList parts;
    QList<QPair<QString, QString>> values;
    if (L_GroupKala->currentIndex() >= 0) {
        // A group is matched by the first two characters of K_GI, a section by the whole of it, so
        // choosing both still means one section.
        parts << QStringLiteral("left(K_GI, 2) = :G");
        values.append({QStringLiteral("G"), L_GroupKala->currentData().toString()});
    }
    if (L_SectionKala->currentIndex() >= 0) {
        parts << QStringLiteral("K_GI = :S");
        values.append({QStringLiteral("S"), L_SectionKala->currentData().toString()});
    }
    if (L_Maker->currentIndex() >= 0) {
        parts << QStringLiteral("M_Code = :M");
        values.append({QStringLiteral("M"), L_Maker->currentData().toString()});
    }
    // Kept apart from goodsOffer_ because an empty set has two meanings: without a filter all
    // goods are offered, with a filter that finds nothing none are.
    goodsFiltered_ = !parts.isEmpty();
    goodsOffer_.clear();
    if (goodsFiltered_) {
        TryDatabase(objectName(), {}, [&] {
            db::Query q(&company());
            q.SetSQL(QStringLiteral("SELECT K_Code FROM dbo.KalaId WHERE Active AND %1").arg(parts.join(QLatin1String(" AND "))));
            for (const auto& [name, value] : values)
                q.ParamByName(name).SetAsString(value);
            q.Open();
            for (q.First(); !q.Eof(); q.Next())
                goodsOffer_.insert(key(q.FieldByName(u"K_Code").AsString()));
        });
    }
    // The grids hold the goods only on that page; on another one the filter shows when the goods
    // are next filled in.
    if (SelectedPage == 2)
        fillGrids();
}

void TFUser_Access::ClearGoodsFilter()
{
    L_GroupKala->setCurrentIndex(-1);
    L_SectionKala->clear();
    L_Maker->setCurrentIndex(-1);
    // With the three boxes empty this finds no condition, which switches the filter off and
    // restores the offered goods.
    ApplyGoodsFilter();
}

// A row can be changed only between Edit and Post, so each one is opened and written separately.
// The cursor ends on the first row again.
void TFUser_Access::TickAll(db::MemTable& t, bool on)
{
    for (t.First(); !t.Eof(); t.Next()) {
        t.Edit();
        t.FieldByName(u"Sel").SetAsBoolean(on);
        t.Post();
    }
    t.First();
}

void TFUser_Access::applySearch(db::MemTable& t, const QString& text) { ApplyPatternFilter(t, QStringLiteral("Name"), text); }

void TFUser_Access::AddTicked()
{
    db::MemTable& t = Offered[SelectedPage];
    // Ticked codes join the end of WorkingList in the order they were offered, and the rebuild
    // then moves them from one grid to the other.
    for (t.First(); !t.Eof(); t.Next())
        if (t.FieldByName(u"Sel").AsBoolean())
            WorkingList << t.FieldByName(u"Code").AsString();
    // Nothing has been saved yet; the flag makes settleChanges ask before the user or the kind is
    // left.
    UpdateChange = true;
    fillGrids();
}

void TFUser_Access::RemoveTicked()
{
    db::MemTable& t = Chosen[SelectedPage];
    // The ticks are collected first, because the rebuild below empties the table that holds them.
    // Comparing by key removes each spelling of a dropped code.
    QSet<QString> drop;
    for (t.First(); !t.Eof(); t.Next())
        if (t.FieldByName(u"Sel").AsBoolean())
            drop.insert(key(t.FieldByName(u"Code").AsString()));
    QStringList kept;
    for (const QString& c : WorkingList)
        if (!drop.contains(key(c)))
            kept << c;
    WorkingList = kept;
    UpdateChange = true;
    fillGrids();
}

// Reads the grid's table and not WorkingList, so what is sent is what fillGrids let through: no
// repeated codes and none that it left out. Codes 01 and 05 give "01,05", an empty table gives
// empty text.
QString TFUser_Access::BuildVisibilityList(int kind) const
{
    // Every row of the chosen grid (its filter aside), in grid order.
    const db::MemTable& t = Chosen[kind];
    QStringList codes;
    for (int i = 0; i < t.AllRowCount(); ++i)
        codes << t.AllRow(i).at(1).toString();  // Sel, Code, Name
    return codes.join(QLatin1Char(','));
}

bool TFUser_Access::SaveList()
{
    // With no user there is nothing to save, and true lets settleChanges go on.
    if (SelectedUser.isEmpty())
        return true;
    // The column to write is passed as a value, so one procedure serves all kinds.
    const TRecord rec{{QStringLiteral("User_code"), SelectedUser},
                      {QStringLiteral("Vi_Column"), QString::fromLatin1(kKinds[SelectedPage].column)},
                      {QStringLiteral("Vi_List"), BuildVisibilityList(SelectedPage)}};
    if (!RunOperation(kSaveList, rec, objectName(), company()).Ok())
        return false;   // logged and shown; the change stays to be saved
    UpdateChange = false;
    // Refreshing and locating move the current row; without the flag that would reach SelectUser
    // in the middle of the save.
    loading_ = true;
    MsUsers.Refresh();
    MsUsers.Locate(u"User_code", SelectedUser);
    loading_ = false;
    ShowMsg(kMsgSaved);
    return true;
}

void TFUser_Access::SaveDefaults()
{
    if (!TryDatabase(objectName(), kMsgInsertFailed, [&] {
            QStringList sets;
            // Builds one assignment per kind, for kind 0 "VAnbarDef = :D0". The column names come
            // from kKinds and the letters follow as parameters under the same numbers.
            for (int k = 0; k < VisKindCount; ++k)
                sets << QStringLiteral("%1 = :D%2").arg(QLatin1String(kKinds[k].defColumn)).arg(k);
            db::Query q(&company());
            q.SetSQL(QStringLiteral("UPDATE dbo.Options SET VisUserIsActive = :Active, %1 WHERE rowID = 1").arg(sets.join(u", ")));
            TRecord values{{"Active", Ch_VisActive->isChecked()}};
            for (int k = 0; k < VisKindCount; ++k) {
                // checkedId is -1 when no button of the group is checked; this is saved as Q, the
                // same choice the constructor falls back to.
                const int c = G_Def[k]->checkedId();
                values.Set(QStringLiteral("D%1").arg(k), QString(QLatin1Char(kLetters[c < 0 ? 2 : c])));
            }
            BindParams(q, values);
            q.ExecSQL();
        })) {
        return;
    }
    ShowMsg(kMsgSaved);
}

// True means the caller may go on: nothing was changed, the change was saved, or the user gave it
// up. False means that saving failed.
bool TFUser_Access::settleChanges()
{
    if (!UpdateChange)
        return true;
    if (AskMsg(QStringLiteral("تغییرات وارد شده، اعمال نشده است.آیا مایل به ذخیره هستید؟"), mtWarning, {mbYes, mbNo}) == mrYes)
        return SaveList();
    // Only the flag is cleared here; the given-up codes vanish when the caller runs
    // LoadWorkingList.
    UpdateChange = false;
    return true;
}

void TFUser_Access::SelectUser(const QString& code)
{
    // Reporting the same user again must not reload his list, which would throw away unsaved
    // changes.
    if (code == SelectedUser)
        return;
    // After a failed save SelectedUser and WorkingList stay as they were, so the change can be
    // saved again.
    if (!settleChanges())
        return;
    SelectedUser = code;
    LoadWorkingList();
}

void TFUser_Access::SelectPage(int kind)
{
    // A tab widget reports -1 when it has no current tab, so the index is checked before it
    // reaches the arrays.
    if (kind == SelectedPage || kind < 0 || kind >= VisKindCount)
        return;
    if (!settleChanges())
        return;
    SelectedPage = kind;
    if (kind == 0) {
        goodsFiltered_ = false;
        goodsOffer_.clear();
    }
    for (int k = 0; k < VisKindCount; ++k)
        for (QCheckBox* c : {Ch_AllOffered[k], Ch_AllChosen[k]})
            if (c) {
                // Unticking would otherwise run TickAll over that kind's table.
                const QSignalBlocker block(c);
                c->setChecked(false);
            }
    // When the page is chosen from code the tab has to follow, and its signal must not start a
    // second selection.
    loading_ = true;
    KindPages->setCurrentIndex(kind);
    loading_ = false;
    LoadWorkingList();
}

void TFUser_Access::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // SelectedPage stays 2 while the defaults tab is in front, so the tab is tested as well. The
    // first F6 opens the filter panel and the next one applies it.
    if (e->key() == Qt::Key_F6 && SelectedPage == 2 && PageControl->currentWidget() == Tb_Editor) {
        if (P_GoodsFilter->isVisible())
            ApplyGoodsFilter();
        else
            P_GoodsFilter->show();
        return;
    }
    // Saves only what the front tab shows: the current user's list in the editor, the options on
    // the other tab.
    if (e->key() == Qt::Key_S && (e->modifiers() & Qt::ControlModifier)) {
        if (PageControl->currentWidget() == Tb_Editor)
            SaveList();
        else
            SaveDefaults();
        return;
    }
    TQxForm::keyPressEvent(e);
}

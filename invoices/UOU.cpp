/*
 * Keeps the headings that add to or take from an invoice total: a screen of eight lists, and a
 * dialog that either defines a heading or enters its amount on an invoice. A three-digit list
 * number runs through the code; UseType and Kind split it, and it selects the texts, the
 * operations and the account list. TFOU holds the current number in N_JADVAL, with 0 for none, and
 * ChooseList must set it before it binds the commands and reads the rows. TF_OU works through
 * Load, Validate and Store on a record whose field names match the arguments of the operations
 * from makeOps.
 */
#include "invoices/UOU.h"

#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UOperation.h"
#include "core/UCompanyOptions.h"
#include "core/USession.h"
#include "ledger/UFindCode.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/EnterKey.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QTabWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>
#include <cmath>

namespace ou {

// The tens digit gives the kind of invoice: 0 purchase, 1 sale, 2 purchase return, 3 sale return.
// For 131 that is (131 − 100) / 10 = 3.
int UseType(int n) { return (n - 100) / 10; }
// The last digit is 1 for an addition and 0 for a deduction, so 131 is an addition and 130 a
// deduction.
bool Kind(int n) { return (n - 100) % 10 == 1; }
bool IsReturn(int n) { return UseType(n) >= 2; }

TFormOUType FormType(int n)
{
    switch (n) {
    case 111: return TFormOUType::Ezafe_FO;
    case 101: return TFormOUType::Ezafe_KH;
    case 110: return TFormOUType::Kasre_FO;
    case 100: return TFormOUType::Kasre_KH;
    case 131: return TFormOUType::Ezafe_BFo;
    case 121: return TFormOUType::Ezafe_BKh;
    case 130: return TFormOUType::Kasre_BFo;
    default: return TFormOUType::Kasre_BKh;
    }
}

// A sale's additions (111) and a purchase's deductions (100) count as income, the other two as
// expense. A return list offers the same kind as the list it reverses: 131 as 111, 120 as 100.
bool OffersIncome(int n) { return n == 100 || n == 111 || n == 120 || n == 131; }

namespace {
struct Texts {
    int n;
    const char16_t* title;
    const char16_t* create;
    const char16_t* edit;
    // The subject of the messages: "درآمد اضافه شده به فاکتور خريد" and the like.
    const char16_t* subject;
    const char16_t* amount;
};
constexpr std::array<Texts, 8> kTexts{{
    {111, u"ليست موارد اضافه شونده بر فاکتور فروش", u"موارد اضافه شده بر مبلغ فاکتور فروش",
     u"اصلاح مشخصات مواردِ اضافه شده به فاکتور فروش", u"درآمد اضافه شده به فاکتور فروش", u"مواردِ اضافه شونده بر مبلغ فاکتور فروش"},
    {110, u"ليست موارد کسر شونده از فاکتور فروش", u"موارد کسر شده از مبلغ فاکتور فروش",
     u"اصلاح مشخصات مواردِ کسر شده از فاکتور فروش", u"هزينه اضافه شده به فاکتور فروش", u"مواردِ کسر شونده از مبلغ فاکتور فروش"},
    {101, u"ليست موارد اضافه شونده بر فاکتور خريد", u"موارد اضافه شده به مبلغ فاکتور خريد",
     u"اصلاح مشخصات مواردِ اضافه شده به فاکتور خريد", u"هزينه اضافه شده به فاکتور خريد", u"مواردِ اضافه شونده به مبلغ فاکتور خريد"},
    {100, u"ليست موارد کسر شونده از فاکتور خريد", u"موارد کسر شده از مبلغ فاکتور خريد",
     u"اصلاح مشخصات مواردِ کسر شده از فاکتور خريد", u"درآمد اضافه شده به فاکتور خريد", u"مواردِ کسر شونده از مبلغ فاکتور خريد"},
    {121, u"برگشت ِموارد اضافه شونده بر فاکتور خريد در فاکتور برگشت از خريد",
     u"برگشتِ موارد اضافه شده به فاکتور خريد در فاکتور برگشت از خريد",
     u"اصلاح مشخصات موارد اضافه شده به فاکتور برگشت از خريد", u"برگشتِ هزينه اضافه شده به فاکتور خريد", u"برگشتِ مواردِ اضافه شونده به مبلغ فاکتور خريد"},
    {120, u"برگشت موارد ِکسر شونده از فاکتور خريد در فاکتور برگشت از خريد",
     u"برگشتِ موارد کسر شده از فاکتور خريد در فاکتور برگشت از خريد",
     u"اصلاح مشخصات موارد کسر شده از فاکتور برگشت از خريد", u"برگشتِ درآمد کسر شده از فاکتور خريد", u"برگشتِ مواردِ کسر شونده از مبلغ فاکتور خريد"},
    {131, u"برگشتِ موارد اضافه شونده از فاکتور فروش در فاکتور برگشت از فروش",
     u"برگشتِ موارد اضافه شده بر فاکتور فروش در فاکتور برگشت از فروش",
     u"اصلاح مشخصات موارد اضافه شده بر فاکتور برگشت از فروش", u"برگشتِ درآمد اضافه شده به فاکتور فروش", u"برگشتِ مواردِ اضافه شونده بر مبلغ فاکتور فروش"},
    {130, u"برگشتِ موارد کسر شونده از فاکتور فروش در فاکتور برگشت از فروش",
     u"برگشتِ موارد کسر شده از فاکتور فروش در فاکتور برگشت از فروش",
     u"اصلاح مشخصات موارد کسر شده از فاکتور برگشت از فروش", u"برگشتِ هزينه کسر شده از فاکتور فروش", u"برگشت ِمواردِ کسر شونده از مبلغ فاکتور فروش"},
}};
// An unknown number, 0 included, gets the texts of 111 instead of failing.
const Texts& texts(int n)
{
    for (const Texts& t : kTexts)
        if (t.n == n)
            return t;
    return kTexts[0];
}
QString s(const char16_t* t) { return QString::fromUtf16(t); }
} // namespace

QString ListTitle(int n) { return s(texts(n).title); }
QString CreateCaption(int n) { return s(texts(n).create); }
QString EditCaption(int n) { return s(texts(n).edit); }
QString AmountCaption(int n) { return s(texts(n).amount); }

} // namespace ou

namespace {

// The writers of each list: the messages name the list's kind of heading.
struct ListOps {
    TOperation create, change, remove;
};

// Builds the three operations of one list, with the list's subject put into the messages. The
// argument names are record fields written by TF_OU::Store, so a name changed here must change
// there as well.
ListOps makeOps(int n)
{
    QString sub;
    for (const auto& t : ou::kTexts)
        if (t.n == n)
            sub = QString::fromUtf16(t.subject);
    // New_OU and Del_OU report refusals as negative numbers, each tied to its own message; a third
    // element names the field concerned. The plain UPDATE has no such result and recognises a
    // duplicate by the index name IX_OU. It leaves out the account code, because a heading keeps
    // its account.
    ListOps o{
        .create = {.preset = TOpPreset::Create, .procedure = QStringLiteral("New_OU;1"),
                   .args = {"Use_Type", "Kind", "AccCode", "Def_Desc", "IsActive", "OU_DefPercent", "OU_DefPrice",
                            "OU_AutoCalc"},
                   .outcomes = {{-1, sub + QStringLiteral(" تکراري مي باشد"), "OU_Def_Desc"},
                                {-2, QStringLiteral("کد حسابداري ") + sub + QStringLiteral(" صحيح نمي باشد")}},
                   .error = QStringLiteral("خطا در درج مقدار جديد در بانک اطلاعاتي"),
                   .errorDetail = true,
                   .done = sub + QStringLiteral(" به درستي ايجاد شد"),
                   .changes = {QStringLiteral("OU")}},
        .change = {.preset = TOpPreset::Change,
                   .statement = QStringLiteral(
                       "UPDATE dbo.OU SET OU_Def_Desc = btrim(:OU_Def_Desc), OU_IsActive = :OU_IsActive, "
                       "OU_AutoCalc = (:OU_AutoCalc = 1), OU_DefPercent = :OU_DefPercent, OU_DefPrice = :OU_DefPrice "
                       "WHERE OU_Id = :OU_Id"),
                   .args = {"OU_Def_Desc", "OU_IsActive", "OU_AutoCalc", "OU_DefPercent", "OU_DefPrice", "OU_Id"},
                   .errorDetail = true,
                   .keys = {{"IX_OU", QStringLiteral("نام تکراري مي باشد"), "OU_Def_Desc"}},
                   .done = QStringLiteral("اطلاعات مورد نظر شما اصلاح  گرديد"),
                   .locate = QStringLiteral("OU_Id"),
                   .changes = {QStringLiteral("OU")}},
        .remove = {.preset = TOpPreset::Delete, .procedure = QStringLiteral("Del_OU;1"),
                   .args = {TArg("OU_ID", "OU_Id")},
                   .outcomes = {{-1, sub + QStringLiteral(" داراي کارکرد مي باشد")},
                                {-2, sub + QStringLiteral(" در يکي از فاکتورهاي موقت وجود دارد")},
                                {-5, QStringLiteral("در حذف ") + sub + QStringLiteral(" خطايي رخ داده است")}},
                   .error = QStringLiteral("خطا در حذف اطلاعات از بانک اطلاعاتي"),
                   .errorDetail = true,
                   .done = sub + QStringLiteral(" به درستي حذف شد"),
                   .changes = {QStringLiteral("OU")}},
    };
    return o;
}

// The operations are built once, on the first call, and live until the program ends, so the
// addresses handed to SetCommand stay valid.
const ListOps& opsOf(int n)
{
    static const std::array<ListOps, 8> ops{makeOps(111), makeOps(110), makeOps(101), makeOps(100),
                                            makeOps(121), makeOps(120), makeOps(131), makeOps(130)};
    // This list must keep the same order as the array above, since a position found here is used
    // as the index there.
    static const int order[8] = {111, 110, 101, 100, 121, 120, 131, 130};
    for (int i = 0; i < 8; ++i)
        if (order[i] == n)
            return ops[size_t(i)];
    // Reached for 0, while no list is chosen. The commands then carry the operations of 111, and
    // the guards in TFOU keep them from running.
    return ops[0];
}

// The offered income or expense headings, by the user's visibility list (`ALL`, or the
// codes it holds) unless every heading is wanted.
QString headsSql(bool income)
{
    // Both queries return the same three column names, so the lookup box works with either. Vis is
    // 'ALL' or a comma-separated list of codes; each piece is trimmed, so blanks after the commas
    // are ignored.
    return income ? QStringLiteral(
                        "SELECT d.D_Code AS Code, d.D_Acc_Code AS Acc_CODE, btrim(a.Acc_Name) AS Acc_Name "
                        "FROM dbo.Daramad d JOIN dbo.Accounting_Code a ON a.Acc_Code = d.D_Acc_Code "
                        "WHERE :Vis = 'ALL' OR d.D_Code IN (SELECT btrim(s.String) FROM dbo.SpilitString(:Vis, ',') s) "
                        "ORDER BY d.D_Code")
                  : QStringLiteral(
                        "SELECT h.H_Code AS Code, h.H_Acc_Code AS Acc_CODE, btrim(a.Acc_Name) AS Acc_Name "
                        "FROM dbo.Hazineh h JOIN dbo.Accounting_Code a ON a.Acc_Code = h.H_Acc_Code "
                        "WHERE :Vis = 'ALL' OR h.H_Code IN (SELECT btrim(s.String) FROM dbo.SpilitString(:Vis, ',') s) "
                        "ORDER BY h.H_Code");
}

} // namespace

// The page that defines a heading. Account code, description and active state are bound to record
// fields as they are added; the automatic calculation boxes are not, so Load and Store handle them
// by hand.
TF_OU::TF_OU(int nJadval, bool editing, QWidget* owner) : TEditDialog(owner), nJadval_(nJadval), editing_(editing)
{
    setObjectName(QStringLiteral("F_OU"));
    setWindowTitle(editing ? ou::EditCaption(nJadval) : ou::CreateCaption(nJadval));
    SetTitles(ou::CreateCaption(nJadval), ou::EditCaption(nJadval));
    const auto t = ou::FormType(nJadval);
    const int ti = int(t);
    // The test relies on the numeric order of TFormOUType: values up to 3 are worded as plain
    // headings, higher ones as returns. Reordering the enum would change the title.
    const QString what = ti <= 3 ? QStringLiteral("مواردِ")
                         : (t == TFormOUType::Ezafe_BFo || t == TFormOUType::Kasre_BFo) ? QStringLiteral("برگشت مواردِ")
                                                                                           : QStringLiteral("برگشتِ مواردِ");
    // An odd UseType is a sale or a sale return (1, 3), an even one a purchase or its return (0,
    // 2).
    const bool add = ou::Kind(nJadval), sale = ou::UseType(nJadval) % 2 == 1;
    L_Title = new QLabel(QStringLiteral("تعريف %1 %2 شونده %3 مبلغ فاکتور %4")
                             .arg(what, add ? QStringLiteral("اضافه") : QStringLiteral("کسر"),
                                  add ? QStringLiteral("بر") : QStringLiteral("از"),
                                  sale ? QStringLiteral("فروش") : QStringLiteral("خريد")),
                         this);
    AddRow({}, L_Title, true);
    const bool income = ou::OffersIncome(nJadval);
    heads_.SetConnection(&FDM1->MSConnection1);
    heads_.SetSQL(headsSql(income));
    // When editing, all headings are read, so that Load finds the heading's account even if the
    // user's own list leaves it out. For a new heading a blank visibility list counts as ALL.
    heads_.ParamByName(u"Vis").SetAsString(editing ? QStringLiteral("ALL")
                                                   : (income ? Session().VisDaramad : Session().VisHazineh).trimmed().isEmpty()
                                                         ? QStringLiteral("ALL")
                                                         : (income ? Session().VisDaramad : Session().VisHazineh).trimmed());
    heads_.Open();
    // The account: one of the offered headings', or any posting account of the chart.
    Pc_Acc = ui::Named(new QTabWidget(this), "Pc_Acc");
    auto* temporary = new QWidget(Pc_Acc);
    auto* tl = new QFormLayout(temporary);
    LookupAcc = ui::Named(new ui::LookupBox(temporary), "LookupAcc");
    LookupAcc->SetListSource(&heads_, QStringLiteral("Acc_CODE"), QStringLiteral("Acc_Name"),
                             {{QStringLiteral("Acc_Name"), QStringLiteral("نام")},
                              {QStringLiteral("Acc_CODE"), QStringLiteral("کد حساب")}});
    tl->addRow(income ? QStringLiteral(" ليست درآمد هاي تعريف شده : ") : QStringLiteral(" ليست هزينه هاي تعريف شده : "),
               LookupAcc);
    auto* permanent = new QWidget(Pc_Acc);
    auto* pl = new QFormLayout(permanent);
    B_FindAcc = ui::Named(new QPushButton(QStringLiteral("انتخاب حساب  "), permanent), "B_FindAcc");
    B_FindAcc->setAutoDefault(false);
    E_AccName = ui::Named(new QLineEdit(permanent), "E_AccName");
    E_AccName->setReadOnly(true);
    pl->addRow(B_FindAcc, E_AccName);
    Pc_Acc->addTab(temporary, QStringLiteral("انتخاب از حسابهاي موقت"));
    Pc_Acc->addTab(permanent, QStringLiteral("انتخاب از حسابهاي دائم"));
    AddRow({}, Pc_Acc, true);
    E_AccCode = ui::Named(new ui::LatinEdit(this), "E_AccCode");
    // Read-only, because the code must come from the lookup box or the account search; both tabs
    // share this one box.
    E_AccCode->setReadOnly(true);
    Fields.Add(QStringLiteral("OU_AccCode"), E_AccCode, TFieldKind::Latin);
    AddRow(QStringLiteral("کد حسابداري"), E_AccCode);
    E_Desc = Row(QStringLiteral("شرح پيش فرض هنگام ثبت در سند :"), QStringLiteral("OU_Def_Desc"),
                 ui::Named(new QLineEdit(this), "E_Desc"), TFieldKind::Text);
    E_Desc->setMaxLength(240);
    Rg_Active = WideRow(QStringLiteral("OU_IsActive"),
                        ui::Named(new ui::RadioGroup({}, {QStringLiteral("فعال جهت انتخاب  در فاکتور ها"),
                                                          QStringLiteral("غير فعال جهت انتخاب  در فاکتور ها")},
                                                     this),
                                  "Rg_Active"),
                        TFieldKind::Choice);
    // The values stand in the order of the two captions, active first; Store relies on index 1
    // meaning inactive.
    Rg_Active->SetValues({true, false});
    Rg_Active->SetItemIndex(0);
    Ch_Auto = ui::Named(new QCheckBox(QStringLiteral("بصورت اتوماتيک در فاکتور خرده محاسبه گردد"), this), "Ch_Auto");
    Rg_AutoKind = ui::Named(new ui::RadioGroup({}, {QStringLiteral("درصد پيش فرض"), QStringLiteral("مبلغ پيش فرض")}, this,
                                               Qt::Horizontal),
                            "Rg_AutoKind");
    E_Percent = ui::Named(new QDoubleSpinBox(this), "E_Percent");
    E_Percent->setRange(0, 100);
    E_Percent->setSingleStep(0.5);
    E_Percent->setDecimals(2);
    E_Price = ui::Named(new ui::CurrencyEdit(this), "E_Price");
    AddRow({}, Ch_Auto, true);
    AddRow({}, Rg_AutoKind, true);
    AddRow(QStringLiteral("درصد پيش فرض"), E_Percent);
    AddRow(QStringLiteral("مبلغ پيش فرض"), E_Price);
    // The four boxes are created for each list and merely hidden where they do not apply, so Load
    // and Store may touch them without a null check. The label is looked up separately, as a row
    // added without a caption may have none.
    const bool autoShown = AutoShown();
    for (QWidget* wdg : std::initializer_list<QWidget*>{Ch_Auto, Rg_AutoKind, E_Percent, E_Price}) {
        wdg->setVisible(autoShown);
        if (auto* label = Form()->labelForField(wdg))
            label->setVisible(autoShown);
    }
    // Enables only the box that counts: the percentage for index 0, the amount for index 1, and
    // neither while the automatic box is off.
    const auto follow = [this] {
        const bool on = Ch_Auto->isChecked();
        Rg_AutoKind->setEnabled(on);
        E_Percent->setEnabled(on && Rg_AutoKind->ItemIndex() == 0);
        E_Price->setEnabled(on && Rg_AutoKind->ItemIndex() == 1);
    };
    // Ticking or unticking starts again from a zero percentage and a zero amount, with the
    // percentage as the chosen kind.
    connect(Ch_Auto, &QCheckBox::toggled, this, [this, follow] {
        E_Percent->setValue(0);
        E_Price->SetValue(Currency());
        Rg_AutoKind->SetItemIndex(0);
        follow();
    });
    for (int i = 0; i < 2; ++i)
        connect(Rg_AutoKind->Button(i), &QRadioButton::toggled, this, [this, follow, i](bool on) {
            // Each switch makes one button go off and the other go on; only the one going on acts,
            // by clearing the value of the other kind.
            if (!on)
                return;
            i == 0 ? E_Price->SetValue(Currency()) : E_Percent->setValue(0);
            follow();
        });
    follow();
    connect(LookupAcc, &ui::LookupBox::Chosen, this, &TF_OU::accountChosen);
    connect(B_FindAcc, &QPushButton::clicked, this, &TF_OU::FindPermanentAccount);
    connect(Pc_Acc, &QTabWidget::currentChanged, this, [this] {
        // Both tabs fill the same code box, so a change of tab drops what the other one chose.
        // When editing it must not, because Load itself changes the tab after the stored account
        // is filled in.
        if (editing_)
            return;
        E_AccCode->clear();
        E_AccName->clear();
        LookupAcc->setCurrentIndex(-1);
        E_Desc->clear();
    });
    // Enter after the description: the automatic box when shown, its percentage or amount
    // (the one it takes), the confirm button.
    const auto next = [this](std::initializer_list<QWidget*> boxes) {
        for (QWidget* b : boxes)
            if (b->isVisible() && b->isEnabled()) {
                b->setFocus();
                return;
            }
        B_Ok->setFocus();
    };
    ui::OnEnterKey(E_Desc, [this, next] { next({Ch_Auto}); });
    ui::OnEnterKey(Ch_Auto, [this, next] { next({E_Percent, E_Price}); });
    ui::OnEnterKey(E_Percent, [this, next] { next({E_Price}); });
    ui::OnEnterKey(E_Price, [this] { B_Ok->setFocus(); });
    // When editing, Load disables the account box, so the focus starts on the description.
    SetFirstBox(editing ? static_cast<QWidget*>(E_Desc) : LookupAcc);
}

// Any posting account of the chart's first groups (the first two under periodic inventory).
void TF_OU::FindPermanentAccount()
{
    // Everything is cleared before the search opens, so a cancelled search leaves no account and
    // Validate refuses the heading.
    E_AccCode->clear();
    E_AccName->clear();
    LookupAcc->setCurrentIndex(-1);
    E_Desc->clear();
    TFindCodeOpen o;
    o.page = TFindCodePage::Tree;
    o.modeChoice = false;
    o.condition.parentGroups = CompanyOptions().Accountingkind ? QStringList{QStringLiteral("1"), QStringLiteral("2")}
                                              : QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                                            QStringLiteral("4")};
    o.below = B_FindAcc;
    if (const auto c = FindAccountCode(this, o)) {
        E_AccCode->setText(c->AccCode);
        E_AccName->setText(c->AccName.trimmed());
        E_Desc->setText(c->AccDesc.trimmed().isEmpty() ? c->AccName.trimmed() : c->AccDesc.trimmed());
    }
    (E_AccCode->text().isEmpty() ? static_cast<QWidget*>(B_FindAcc) : B_Ok)->setFocus();
}

// The page that enters the amount of an existing heading on an invoice. Name, code, default
// description and goods total come from the opener and are shown read-only. The percentage is only
// an aid for working out the amount and is not stored.
TF_OU::TF_OU(TOUPage page, int nJadval, bool editing, const QString& accName, const QString& accCode,
             const QString& defDesc, double goodsTotal, QWidget* owner)
    : TEditDialog(owner), Page(page), nJadval_(nJadval), editing_(editing), goodsTotal_(goodsTotal)
{
    setObjectName(QStringLiteral("F_OU"));
    setWindowTitle(editing && nJadval == 131   ? QStringLiteral("برگشت ِمواردِ اضافه شونده بر مبلغ فاکتور فروش")
                   : editing && nJadval == 130 ? QStringLiteral("برگشتِ مواردِ کسر شونده از مبلغ فاکتور فروش")
                                               : ou::AmountCaption(nJadval));
    auto* name = ui::Named(new QLineEdit(accName, this), "E_AccName");
    name->setReadOnly(true);
    AddRow(QStringLiteral("نام حساب :"), name);
    auto* code = ui::Named(new ui::LatinEdit(this), "E_AccCodeShown");
    code->setText(accCode);
    code->setReadOnly(true);
    AddRow(QStringLiteral("کد حسابداري :"), code);
    auto* def = ui::Named(new QLineEdit(defDesc, this), "E_DefDesc");
    def->setReadOnly(true);
    AddRow(QStringLiteral("شرح پيش فرض :"), def);
    E_GoodsTotal = ui::Named(new ui::CurrencyEdit(this), "E_GoodsTotal");
    E_GoodsTotal->SetValue(Currency::FromDouble(goodsTotal));
    E_GoodsTotal->setReadOnly(true);
    AddRow(QStringLiteral("مبــلغ فاکتور:"), E_GoodsTotal);
    E_SanadDesc = ui::Named(new QLineEdit(this), "E_SanadDesc");
    E_SanadDesc->setMaxLength(240);
    AddRow(QStringLiteral("شرح مورد استفاده در سند :"), E_SanadDesc);
    auto* percentRow = new QWidget(this);
    auto* pr = new QHBoxLayout(percentRow);
    pr->setContentsMargins(0, 0, 0, 0);
    E_AmountPercent = ui::Named(new QDoubleSpinBox(percentRow), "E_AmountPercent");
    E_AmountPercent->setRange(0, 100);
    E_AmountPercent->setSingleStep(0.5);
    E_AmountPercent->setDecimals(1);
    B_Percent = ui::Named(new QPushButton(QStringLiteral("محاسبه مبلغ از روي درصد"), percentRow), "B_Percent");
    B_Percent->setAutoDefault(false);
    pr->addWidget(E_AmountPercent);
    pr->addWidget(B_Percent);
    AddRow(QStringLiteral("درصد :"), percentRow);
    E_Amount = Row(QStringLiteral("مبلغ :"), QStringLiteral("OU_Price"), ui::Named(new ui::CurrencyEdit(this), "E_Amount"),
                   TFieldKind::Money);
    connect(B_Percent, &QPushButton::clicked, this, &TF_OU::AmountFromPercent);
    // Enter: the description, the amount, the confirm button; Enter in the percentage
    // computes the amount, Right arrow there moves to it.
    ui::OnEnterKey(E_SanadDesc, [this] { E_Amount->setFocus(); });
    ui::OnEnterKey(E_Amount, [this] { B_Ok->setFocus(); });
    ui::OnEnterKey(E_AmountPercent, [this] { AmountFromPercent(); });
    ui::OnKey(E_AmountPercent, Qt::Key_Right, [this] { E_Amount->setFocus(); });
    SetFirstBox(E_SanadDesc);
}

void TF_OU::AmountFromPercent()
{
    const double percent = E_AmountPercent->value();
    // Without a positive goods total or percentage the amount stays as it is, so a typed amount is
    // not overwritten with zero.
    if (goodsTotal_ <= 0 || percent <= 0)
        return;
    // Rounds to a whole number, half to even in the default rounding mode: 2.5 percent of 12,345
    // is 308.625 and gives 309.
    E_Amount->SetValue(Currency::FromDouble(std::nearbyint(goodsTotal_ * percent / 100.0)));
    E_Amount->setFocus();
}

// The automatic calculation exists for the two sale lists, 111 and 110. Load, Validate and Store
// ask here as well as the constructor, so the rule sits in one place.
bool TF_OU::AutoShown() const
{
    return ou::FormType(nJadval_) == TFormOUType::Ezafe_FO || ou::FormType(nJadval_) == TFormOUType::Kasre_FO;
}

// Choosing a heading takes its account and adds its name to the description.
void TF_OU::accountChosen()
{
    E_AccCode->setText(LookupAcc->KeyValue().toString());
    if (!LookupAcc->HasChoice())
        return;
    const QString name = LookupAcc->currentText().trimmed();
    const QString d = E_Desc->text();
    // The name is appended, not put in place of the text, so a typed «برگشتِ», which Validate
    // wants on return lists, stays in front. The trailing blank lets the user type on; Store trims
    // it.
    E_Desc->setText(d.isEmpty() ? name + QLatin1Char(' ') : d + QLatin1Char(' ') + name + QLatin1Char(' '));
    E_Desc->setCursorPosition(E_Desc->text().size());
}

// Fills the heading page after the base class has done its own loading. For a new heading it only
// makes sure that a state is chosen; the rest concerns a stored heading.
void TF_OU::Load(const TRecord& r)
{
    TEditDialog::Load(r);
    if (Page == TOUPage::SelectOU)
        return;
    if (Rg_Active->ItemIndex() < 0)
        Rg_Active->SetItemIndex(0);   // a new heading is active
    if (!editing_)
        return;
    // A heading keeps its account: shown on its tab, not chosen again.
    LookupAcc->SetKeyValue(r.Value(u"OU_AccCode"));
    LookupAcc->setEnabled(false);
    B_FindAcc->setEnabled(false);
    // If the lookup knows the stored account, it is one of the offered headings and the first tab
    // is shown; otherwise the second tab is. The tab that does not apply is hidden.
    const bool heading = LookupAcc->HasChoice();
    Pc_Acc->setCurrentIndex(heading ? 0 : 1);
    Pc_Acc->setTabVisible(heading ? 1 : 0, false);
    E_AccName->setText(r.Value(u"AccName").toString().trimmed());
    if (AutoShown()) {
        const bool autoCalc = r.Value(u"OU_AutoCalc").toBool();
        // Ticking the box clears the percentage and the amount through its signal, so the stored
        // values must be set after it. A percentage above 0 wins over an amount.
        Ch_Auto->setChecked(autoCalc);
        if (autoCalc && r.Value(u"OU_DefPercent").toDouble() > 0) {
            Rg_AutoKind->SetItemIndex(0);
            E_Percent->setValue(r.Value(u"OU_DefPercent").toDouble());
        } else if (autoCalc && r.Value(u"OU_DefPrice").toDouble() > 0) {
            Rg_AutoKind->SetItemIndex(1);
            E_Price->SetValue(Currency::FromDouble(r.Value(u"OU_DefPrice").toDouble()));
        }
    }
}

void TF_OU::Store(TRecord& r) const
{
    TEditDialog::Store(r);
    if (Page == TOUPage::SelectOU) {
        r.Set(QStringLiteral("OU_SanadDesc"), E_SanadDesc->text().trimmed());
        return;
    }
    const bool autoOn = AutoShown() && Ch_Auto->isChecked();
    r.Set(QStringLiteral("Use_Type"), ou::UseType(nJadval_));
    r.Set(QStringLiteral("Kind"), ou::Kind(nJadval_));
    r.Set(QStringLiteral("AccCode"), E_AccCode->text().trimmed());
    // The description and the state are written under two names each, because New_OU takes
    // Def_Desc and IsActive while the UPDATE takes OU_Def_Desc and OU_IsActive.
    r.Set(QStringLiteral("Def_Desc"), E_Desc->text().trimmed());
    r.Set(QStringLiteral("OU_Def_Desc"), E_Desc->text().trimmed());
    r.Set(QStringLiteral("IsActive"), Rg_Active->ItemIndex() != 1);
    r.Set(QStringLiteral("OU_IsActive"), Rg_Active->ItemIndex() != 1);
    // Stored as 1 or 0, since the UPDATE compares the value with 1 to get its boolean.
    r.Set(QStringLiteral("OU_AutoCalc"), autoOn ? 1 : 0);
    // At most one of the two defaults is non-zero: the value of the kind not chosen is stored as
    // 0, and both are 0 when the calculation is off or not offered.
    r.Set(QStringLiteral("OU_DefPercent"), autoOn && Rg_AutoKind->ItemIndex() == 0 ? E_Percent->value() : 0.0);
    r.Set(QStringLiteral("OU_DefPrice"), autoOn && Rg_AutoKind->ItemIndex() == 1 ? E_Price->Value().ToDouble() : 0.0);
}

// Checks one thing after another and stops at the first that fails, putting the message on the box
// concerned. The amount page has its own short set of checks.
bool TF_OU::Validate()
{
    if (Page == TOUPage::SelectOU) {
        if (E_SanadDesc->text().trimmed().isEmpty())
            return Refuse(E_SanadDesc, QStringLiteral("شرحي را که ميخواهيد در سند حسابداري ثبت گردد ، وارد نماييد"));
        // An empty TryValue, a zero and a negative amount all get the same message.
        const auto amount = E_Amount->TryValue();
        if (!amount || amount->ToDouble() <= 0)
            return Refuse(E_Amount, QStringLiteral("مبلغ را وارد کنيد"));
        return true;
    }
    const auto t = ou::FormType(nJadval_);
    if (!editing_ && Pc_Acc->currentIndex() == 1
        && (E_AccCode->text().trimmed().isEmpty() || E_AccName->text().trimmed().isEmpty())) {
        Refuse(B_FindAcc, QStringLiteral("لطفاً حساب مربوط به آيتم کسر يا اضافه شونده را انتخاب نماييد"));
        FindPermanentAccount();
        return false;
    }
    if (!editing_ && Pc_Acc->currentIndex() == 0
        && (LookupAcc->currentText().trimmed().isEmpty() || E_AccCode->text().trimmed().isEmpty())) {
        const bool income = t == TFormOUType::Ezafe_FO || t == TFormOUType::Kasre_KH || ou::OffersIncome(nJadval_);
        const bool ok = Refuse(LookupAcc, QStringLiteral("لطفاً حساب مربوط به %1 را انتخاب نماييد")
                                              .arg(income ? QStringLiteral("درآمد") : QStringLiteral("هزينه")));
        LookupAcc->DropDown();
        return ok;
    }
    const QString d = E_Desc->text().trimmed();
    if (d.isEmpty())
        return Refuse(E_Desc, QStringLiteral("شرح پيش فرض سند مربوط به اين %1 را وارد کنيد")
                                  .arg(ou::Kind(nJadval_) ? QStringLiteral("آيتم اضافات") : QStringLiteral("آيتم کسورات")));
    // The word has to match with its final vowel sign; «برگشت» without it is refused.
    if (ou::IsReturn(nJadval_) && !d.startsWith(QStringLiteral("برگشتِ")))
        return Refuse(E_Desc, QStringLiteral("شرح موارد برگشتي بايد با «برگشتِ» آغاز شود"));
    // With the calculation on, the chosen kind needs a value other than 0, since 0 is what Store
    // writes for an unused kind.
    if (AutoShown() && Ch_Auto->isChecked()) {
        if (Rg_AutoKind->ItemIndex() < 0)
            return Refuse(Rg_AutoKind, QStringLiteral("مقدار پيش فرض را معين نمائيد."));
        if (Rg_AutoKind->ItemIndex() == 0 && E_Percent->value() == 0)
            return Refuse(E_Percent, QStringLiteral("درصد پيش فرض را مشخص نمائيد."));
        if (Rg_AutoKind->ItemIndex() == 1 && E_Price->Value().ToDouble() == 0)
            return Refuse(E_Price, QStringLiteral("مبلغ پيش فرض را مشخص نمائيد"));
    }
    return true;
}

// Takes the list form and adds a group tree beside it and an explanation page that can stand in
// place of the list. The search box and the tab bar of the base form are hidden, because the pages
// are switched from code.
TFOU::TFOU(QWidget* owner) : TListForm(owner)
{
    setWindowModality(Qt::ApplicationModal);
    setObjectName(QStringLiteral("FOu"));
    setWindowTitle(QStringLiteral("تعريف کسورات و اضافات فاکتور ها"));
    PageControl->tabBar()->hide();
    L_Search->hide();
    E_Search->hide();
    B_Back->setText(QStringLiteral("بازگشت  Esc"));

    // The group bar on the reader's side of the list.
    Groups = ui::Named(new QTreeWidget(this), "Groups");
    Groups->setHeaderHidden(true);
    Groups->setTextElideMode(Qt::ElideNone);
    // The position of a group is also its number in ou::Explanation: 0 is the sale, 1 the
    // purchase, and the two return groups after them have no text.
    const struct {
        const char16_t* group;
        std::array<std::pair<const char16_t*, int>, 2> items;
    } bar[] = {
        {u"تعريف اضافات و کسورات فاکتور فروش",
         {{{u"تعريف اضافات بر فاکـــــــــــــــــتور فروش", 111}, {u"تعريف کسورات بر فاکــــــــــــــتور فروش", 110}}}},
        {u"تعريف اضافات و کسورات فاکتور خريــد",
         {{{u"تعريف اضافات بر فاکــــــــــــــــــتور خريد", 101}, {u"تعريف کسورات بر فاکـــــــــــــــتور خريد", 100}}}},
        {u"اضافات و کسوراتِ بـــرگشتِ از خريد",
         {{{u"برگشتِ مواردِ اضافه شونده بر فاکتور خريد", 121}, {u"برگشتِ مواردِ کــسر شونده از فاکتور خريد", 120}}}},
        {u"اضافات و کسوراتِ برگشت ِاز فروش",
         {{{u"برگشتِ مواردِ اضافه شونده بر فاکتور فروش", 131}, {u"برگشتِ مواردِ کــسر شونده از فاکتورِ فروش", 130}}}},
    };
    for (const auto& g : bar) {
        auto* group = new QTreeWidgetItem(Groups, {QString::fromUtf16(g.group)});
        for (const auto& [caption, n] : g.items) {
            auto* item = new QTreeWidgetItem(group, {QString::fromUtf16(caption)});
            // Only the list entries carry a number. A group has none and reads as 0, which is how
            // the handlers below tell the two apart.
            item->setData(0, Qt::UserRole, n);
        }
    }
    // Expanded for a moment, because the width is taken from visible entries; then only the first
    // group is left open.
    Groups->expandAll();
    Groups->resizeColumnToContents(0);
    Groups->collapseAll();
    Groups->topLevelItem(0)->setExpanded(true);
    // Every list's caption whole.
    Groups->setMinimumWidth(Groups->columnWidth(0) + Groups->indentation() + 24);
    connect(Groups, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (const int n = item->data(0, Qt::UserRole).toInt())
            ChooseList(n);
        else
            ShowExplanation(Groups->indexOfTopLevelItem(item));
    });
    // Connected after the first group was opened above; earlier, that signal would call
    // ShowExplanation before L_Explain exists.
    connect(Groups, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { ShowExplanation(Groups->indexOfTopLevelItem(item)); });
    connect(Groups, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        if (const int n = item->data(0, Qt::UserRole).toInt())
            ChooseList(n);
    });
    auto* body = new QWidget(this);
    layout()->replaceWidget(PageControl, body);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(Groups);
    row->addWidget(PageControl, 1);

    L_ListTitle = ui::Named(new QLabel(QStringLiteral("ابتدا درآمدها و هزينه ها را تعريف کنيد، سپس از فهرست کنار، "
                                                      "موارد کسر شونده و اضافه شونده هر نوع فاکتور را انتخاب نماييد"),
                                       Tb_List),
                            "L_ListTitle");
    L_ListTitle->setWordWrap(true);
    // Relies on the list page having a QVBoxLayout; with another layout the cast would give null.
    qobject_cast<QVBoxLayout*>(Tb_List->layout())->insertWidget(0, L_ListTitle);

    // What the sale's and the purchase's items are, in place of the list.
    Tb_Explain = ui::Named(new QWidget(PageControl), "Tb_Explain");
    auto* explain = new QVBoxLayout(Tb_Explain);
    L_Explain = ui::Named(new QLabel(Tb_Explain), "L_Explain");
    L_Explain->setWordWrap(true);
    L_Explain->setAlignment(Qt::AlignTop | Qt::AlignLeading);
    explain->addWidget(L_Explain, 1);
    PageControl->addTab(Tb_Explain, {});

    list_.SetConnection(&FDM1->MSConnection1);
    list_.SetSQL(QStringLiteral("SELECT o.OU_Id, o.OU_Use_Type, o.OU_Kind, o.OU_AccCode, o.OU_Def_Desc, o.OU_IsActive, "
                                "o.OU_AutoCalc, o.OU_DefPercent, o.OU_DefPrice, ltrim(a.Acc_Name) AS AccName "
                                "FROM dbo.OU o LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = o.OU_AccCode "
                                "WHERE o.OU_Use_Type = :Use_Type AND o.OU_Kind = :Kind ORDER BY o.OU_Id"));
    // No list has −1 (UseType gives 0 to 3), so the query has valid parameters but matches no list
    // until ChooseList sets real ones.
    list_.ParamByName(u"Use_Type").SetValue(-1);
    list_.ParamByName(u"Kind").SetValue(false);
    SetListDataSet(&list_, QStringLiteral("OU_Id"));
    Grid->SetColumns({{QStringLiteral("OU_AccCode"), QStringLiteral("کد حسابداري"), 120, true, true},
                      {QStringLiteral("OU_Def_Desc"), QStringLiteral("شرح"), 320, true, true}});
    // N_JADVAL is read when the dialog is opened, not when the command is declared, so it is the
    // list shown at that moment.
    const auto dialog = [this](bool editing) {
        return [this, editing](QWidget* owner) -> TEditDialog* { return new TF_OU(N_JADVAL, editing, owner); };
    };
    const auto chosen = [this](const TRecord&) { return N_JADVAL != 0; };
    // The operations are the shown list's: each command takes them when it runs.
    const auto declare = [=, this] {
        const ListOps& o = opsOf(N_JADVAL);
        SetCommand(CmdNew, {.op = &o.create, .dialog = dialog(false), .guard = chosen});
        SetCommand(CmdEdit, {.op = &o.change, .dialog = dialog(true), .guard = chosen});
        SetCommand(CmdDelete, {.op = &o.remove, .confirm = QStringLiteral("مطمئن به حذف اين مورد هستيد؟"), .guard = chosen});
    };
    // Kept for ChooseList, which must run it again after N_JADVAL changes; the commands would
    // otherwise still write with the previous list's operations and messages.
    declare_ = declare;
    declare();
    const auto listChosen = [this] { return N_JADVAL != 0; };
    SetRight(CmdNew, listChosen, TRefusal::Silent);
    SetRight(CmdEdit, listChosen, TRefusal::Silent);
    SetRight(CmdDelete, listChosen, TRefusal::Silent);
    WatchTables({QStringLiteral("OU")});
}

void TFOU::FormShow()
{
    TListForm::FormShow();
    // No list yet: the explanation of the sale group, open at start.
    if (N_JADVAL == 0)
        ShowExplanation(0);
    Groups->setFocus();
}

// Only the sale and purchase groups have a text. An empty result for other numbers, including −1,
// tells ShowExplanation to change nothing.
QString ou::Explanation(int group)
{
    switch (group) {
    case 0:
        return QStringLiteral(
            "موارد اضافه شونده بر فاکتور فروش (مانند هزينه حملي که از خريدار گرفته مي شود) نوعي درآمد ، و موارد کسر "
            "شونده از فاکتور فروش (مانند تخفيفي که به خريدار داده مي شود) نوعي هزينه هستند.\n\n"
            "بنابراين ابتدا اين درآمدها و هزينه ها را در تعريف درآمدها و هزينه ها ايجاد کنيد ، سپس از فهرست کنار "
            "«تعريف اضافات بر فاکتور فروش» يا «تعريف کسورات بر فاکتور فروش» را انتخاب کرده و هر مورد را با "
            "درآمد يا هزينه مربوط به آن تعريف نماييد.");
    case 1:
        return QStringLiteral(
            "موارد اضافه شونده بر فاکتور خريد (مانند هزينه حملي که به فروشنده پرداخت مي شود) نوعي هزينه ، و موارد "
            "کسر شونده از فاکتور خريد (مانند تخفيفي که از فروشنده گرفته مي شود) نوعي درآمد هستند.\n\n"
            "بنابراين ابتدا اين هزينه ها و درآمدها را در تعريف درآمدها و هزينه ها ايجاد کنيد ، سپس از فهرست کنار "
            "«تعريف اضافات بر فاکتور خريد» يا «تعريف کسورات بر فاکتور خريد» را انتخاب کرده و هر مورد را با "
            "هزينه يا درآمد مربوط به آن تعريف نماييد.");
    default:
        return {};
    }
}

void TFOU::ShowExplanation(int group)
{
    const QString text = ou::Explanation(group);
    if (text.isEmpty())
        return;
    // Setting 0 gives up the chosen list, so UpdateActions at the end switches its commands off
    // while the explanation is shown.
    N_JADVAL = 0;
    L_Explain->setText(text);
    PageControl->setCurrentWidget(Tb_Explain);
    UpdateActions();
}

// The number is set before declare_ and UpdateActions, which depend on it, and both parameters
// before OpenList. For 120 the query gets use type 2 and kind false.
void TFOU::ChooseList(int nJadval)
{
    PageControl->setCurrentWidget(Tb_List);
    N_JADVAL = nJadval;
    L_ListTitle->setText(ou::ListTitle(nJadval));
    list_.Close();
    list_.ParamByName(u"Use_Type").SetValue(ou::UseType(nJadval));
    list_.ParamByName(u"Kind").SetValue(ou::Kind(nJadval));
    declare_();
    OpenList();
    UpdateActions();
}

// Lets code outside this screen create a heading with the same operation; the reference stays
// valid because opsOf keeps its table until the program ends.
const TOperation& OUCreateOperation(int nJadval) { return opsOf(nJadval).create; }

void RegisterOUScreens() { RegisterScreen<TFOU>(QStringLiteral("TFOU")); }

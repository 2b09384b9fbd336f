/*
 * Builds and checks the dialog that describes a fixed asset, in one of three modes: a purchase, an
 * asset already owned, or an edit of descriptive fields only. The constructor creates both cost
 * pages whatever the mode, then shows one or hides them both. Signals keep dependent fields in
 * step: the depreciable choice and the method decide which inputs are enabled, and life, salvage
 * value and cost feed a proposed declining rate. SetDefaults supplies the starting dates, and
 * Validate applies the rules of the current mode, stopping at the first one broken.
 * PickAssetCounterParty serves the seller here and the counter-party of the operation dialog.
 */
#include "ledger/UAssets_NE.h"
#include "core/UMasterLookups.h"

#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "platform/db/Query.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Pages.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/GridCells.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>

// The yearly percentage that brings base down to salvage over the given years when it is applied
// to the remaining value each year: 1 - (salvage / base)^(1 / years), rounded to a whole percent.
// With base 1000, salvage 100 and 5 years, 0.1^0.2 is about 0.631, so the rate is 37. A zero or
// negative input gives no rate; a salvage of zero would otherwise come out as 100 percent whatever
// the life.
std::optional<int> ProposedDecliningRate(double base, double salvage, int years)
{
    if (years <= 0 || salvage <= 0 || base <= 0)
        return std::nullopt;
    return int(std::lround((1.0 - std::pow(salvage / base, 1.0 / years)) * 100.0));
}

namespace {

QLabel* valueLabel(QWidget* parent, const char* name)
{
    auto* l = ui::Named(new QLabel(parent), name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(110);
    return l;
}

// Amounts take no decimals and start at zero, the value Validate regards as not entered for a
// purchase price, cost or book value.
ui::CurrencyEdit* amountBox(QWidget* parent, const char* name)
{
    auto* c = ui::Named(new ui::CurrencyEdit(parent), name);
    c->SetDecimals(0);
    c->SetValue(Currency());
    c->setMinimumWidth(150);
    return c;
}

QString today() { return DateToFarsiStr(sys::Clock::Today()); }

} // namespace

TFAssets_NE::TFAssets_NE(int kind, QWidget* owner) : TEditDialog(owner), Kind_Create(kind)
{
    setObjectName(QStringLiteral("FAssets_NE"));
    setWindowTitle(QStringLiteral("ايجاد و اصلاح دارايي هاي ثابت"));
    auto* root = new QVBoxLayout(this);

    // The asset.
    auto* top = new QHBoxLayout;
    auto* ident = new QGroupBox(QStringLiteral("مشخصات دارايي"), this);
    auto* f = new QFormLayout(ident);
    L_KOD = valueLabel(ident, "L_KOD");
    E_NAME = ui::Named(new QLineEdit(ident), "E_NAME");
    E_NAME->setMaxLength(100);
    E_NAME->setMinimumWidth(240);
    DB_LOOKUP_HAZ = ui::Named(new ui::LookupBox(ident), "DB_LOOKUP_HAZ");
    DB_LOOKUP_HAZ->SetClearable(true);
    // The query is only prepared here; it is opened near the end of the constructor, once the
    // connection and the statement are both set.
    MSExpCenter.SetConnection(&FDM1->MSConnection1);
    lookups::CostCentresByNumber(MSExpCenter);
    E_TAHVIL = ui::Named(new QLineEdit(ident), "E_TAHVIL");
    E_TAHVIL->setMaxLength(100);
    E_SEREIAL = ui::Named(new ui::LatinEdit(ident, 50), "E_SEREIAL");
    E_ASTEGHRAR = ui::Named(new QLineEdit(ident), "E_ASTEGHRAR");
    E_ASTEGHRAR->setMaxLength(100);
    E_SHARH = ui::Named(new QLineEdit(ident), "E_SHARH");
    E_SHARH->setMaxLength(240);
    f->addRow(QStringLiteral("کد دارايي :"), L_KOD);
    f->addRow(QStringLiteral("نام دارايي :"), E_NAME);
    f->addRow(QStringLiteral("مرکز هزينه :"), DB_LOOKUP_HAZ);
    f->addRow(QStringLiteral("تحويل گيرنده :"), E_TAHVIL);
    f->addRow(QStringLiteral("شماره سريال :"), E_SEREIAL);
    f->addRow(QStringLiteral("محل استقرار :"), E_ASTEGHRAR);
    f->addRow(QStringLiteral("شرح :"), E_SHARH);
    top->addWidget(ident, 3);

    auto* side = new QVBoxLayout;
    auto* dates = new QGroupBox(QStringLiteral("تاريخ"), this);
    auto* df = new QFormLayout(dates);
    ED_BAHREVARY = ui::Named(new ui::SolarDateEdit(dates), "ED_BAHREVARY");
    ED_SABT = ui::Named(new ui::SolarDateEdit(dates), "ED_SABT");
    ED_SABT->setReadOnly(true);
    for (QLineEdit* e : {static_cast<QLineEdit*>(ED_BAHREVARY), static_cast<QLineEdit*>(ED_SABT)})
        e->setMaximumWidth(130);
    df->addRow(QStringLiteral("تاريخ بهره برداري :"), ED_BAHREVARY);
    df->addRow(QStringLiteral("تاريخ ثبت :"), ED_SABT);
    side->addWidget(dates);
    R_VAZ = ui::Named(new ui::RadioGroup(QStringLiteral("وضعيت"), {QStringLiteral("در حال استفاده"), QStringLiteral("غير قابل استفاده")},
                                         this, Qt::Horizontal),
                      "R_VAZ");
    // The status is shown but cannot be chosen in this dialog: the group is disabled in every mode
    // and starts on its first item.
    R_VAZ->SetItemIndex(0);
    R_VAZ->setEnabled(false);
    side->addWidget(R_VAZ);
    R_NOE = ui::Named(new ui::RadioGroup(QStringLiteral("نوع"), {QStringLiteral("استهلاک پذير"), QStringLiteral("استهلاك ناپذير")}, this,
                                         Qt::Horizontal),
                      "R_NOE");
    R_NOE->SetItemIndex(0);
    side->addWidget(R_NOE);
    RMashhod = ui::Named(new ui::RadioGroup(QString(), {QStringLiteral("مشهود"), QStringLiteral("نامشهود")}, this, Qt::Horizontal),
                         "RMashhod");
    RMashhod->SetItemIndex(0);
    side->addWidget(RMashhod);
    side->addStretch();
    top->addLayout(side, 2);
    root->addLayout(top);

    // The depreciation.
    GB_Estehlak = ui::Named(new QGroupBox(QStringLiteral("روش استهلاک"), this), "GB_Estehlak");
    auto* eg = new QHBoxLayout(GB_Estehlak);
    R_B_MOSTAGHIM = ui::Named(new QRadioButton(QStringLiteral("مستقيم"), GB_Estehlak), "R_B_MOSTAGHIM");
    R_B_NOZOLY = ui::Named(new QRadioButton(QStringLiteral("نزولي"), GB_Estehlak), "R_B_NOZOLY");
    R_B_MOSTAGHIM->setChecked(true);
    E_OMR = ui::Named(new ui::DigitEdit(GB_Estehlak, 3), "E_OMR");
    E_DARSAD = ui::Named(new ui::DigitEdit(GB_Estehlak, 3), "E_DARSAD");
    C_ASGHAT = amountBox(GB_Estehlak, "C_ASGHAT");
    eg->addWidget(R_B_MOSTAGHIM);
    eg->addWidget(R_B_NOZOLY);
    eg->addWidget(new QLabel(QStringLiteral("عمر مفيد (سال) :"), GB_Estehlak));
    eg->addWidget(E_OMR);
    eg->addWidget(new QLabel(QStringLiteral("درصد استهلاک :"), GB_Estehlak));
    eg->addWidget(E_DARSAD);
    eg->addWidget(new QLabel(QStringLiteral("ارزش در موقع اسقاط شدن :"), GB_Estehlak));
    eg->addWidget(C_ASGHAT);
    root->addWidget(GB_Estehlak);

    // What it cost: a purchase or an asset already owned, one page shown without tabs.
    PAGE_ASLY = ui::Named(new QStackedWidget(this), "PAGE_ASLY");
    TAB_KHARID = ui::Named(new QGroupBox(QStringLiteral("خريد دارايي"), PAGE_ASLY), "TAB_KHARID");
    {
        auto* k = new QGridLayout(TAB_KHARID);
        ED_KHARID_KHARID = ui::Named(new ui::SolarDateEdit(TAB_KHARID), "ED_KHARID_KHARID");
        CxNumOfKharid = ui::Named(new ui::DigitEdit(TAB_KHARID, 6), "CxNumOfKharid");
        // One piece is the usual case, and Validate refuses a quantity below 1.
        CxNumOfKharid->setText(QStringLiteral("1"));
        C_KHARID = amountBox(TAB_KHARID, "C_KHARID");
        L_KOD_FOROSHANDE = valueLabel(TAB_KHARID, "L_KOD_FOROSHANDE");
        L_KOD_FOROSHANDE->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
        L_NAME_FOROSHANDE = valueLabel(TAB_KHARID, "L_NAME_FOROSHANDE");
        L_NAME_FOROSHANDE->setMinimumWidth(200);
        B_SELLER = ui::Named(new QPushButton(QStringLiteral(" انتخاب  Ctrl+F3"), TAB_KHARID), "B_SELLER");
        B_SELLER->setAutoDefault(false);
        ui::CaptionCells(k, TAB_KHARID, 0, 0, {{QStringLiteral("فروشنده :"), L_KOD_FOROSHANDE}});
        k->addWidget(L_NAME_FOROSHANDE, 0, 2, 1, 3);
        k->addWidget(B_SELLER, 0, 5);
        ui::CaptionCells(k, TAB_KHARID, 1, 0,
                         {{QStringLiteral("تاريخ خريد :"), ED_KHARID_KHARID},
                          {QStringLiteral("تعداد :"), CxNumOfKharid},
                          {QStringLiteral("مبلغ خريد:"), C_KHARID}});
        connect(B_SELLER, &QPushButton::clicked, this, &TFAssets_NE::ChooseSeller);
    }
    TAB_SABT = ui::Named(new QGroupBox(QStringLiteral("ثبت دارايي"), PAGE_ASLY), "TAB_SABT");
    {
        auto* s = new QGridLayout(TAB_SABT);
        C_H_KHARID = amountBox(TAB_SABT, "C_H_KHARID");
        C_ARZESH = amountBox(TAB_SABT, "C_ARZESH");
        C_ASTEHLAK = amountBox(TAB_SABT, "C_ASTEHLAK");
        C_ASTEHLAK->setReadOnly(true);
        ED_KHARID_SABT = ui::Named(new ui::SolarDateEdit(TAB_SABT), "ED_KHARID_SABT");
        CxNumOfSabt = ui::Named(new ui::DigitEdit(TAB_SABT, 6), "CxNumOfSabt");
        CxNumOfSabt->setText(QStringLiteral("1"));
        ui::CaptionCells(s, TAB_SABT, 0, 0,
                         {{QStringLiteral("بهاي تمام شده هنگام خريد :"), C_H_KHARID},
                          {QStringLiteral("ارزش دفتري دارايي :"), C_ARZESH},
                          {QStringLiteral("استهلاک انباشته :"), C_ASTEHLAK}});
        ui::CaptionCells(s, TAB_SABT, 1, 0,
                         {{QStringLiteral("تاريخ خريد :"), ED_KHARID_SABT},
                          {QStringLiteral("تعداد :"), CxNumOfSabt}});
        // The accumulated depreciation follows every change of cost or book value: 1000 and 400
        // give 600. While the user is still typing it can be negative for a moment, because the
        // check that book value does not exceed cost comes only in Validate.
        auto accumulated = [this] { C_ASTEHLAK->SetValue(C_H_KHARID->Value() - C_ARZESH->Value()); };
        connect(C_H_KHARID, &QLineEdit::textChanged, this, accumulated);
        connect(C_ARZESH, &QLineEdit::textChanged, this, accumulated);
    }
    PAGE_ASLY->addWidget(TAB_KHARID);
    PAGE_ASLY->addWidget(TAB_SABT);
    root->addWidget(PAGE_ASLY);
    root->addWidget(ButtonRow());
    B_Ok->setText(QStringLiteral("تأييد  Ctrl+S"));
    B_Cancel->setText(QStringLiteral("انصراف   Esc"));

    // Listening to one radio button is enough. The two are exclusive siblings, so choosing either
    // one toggles R_B_MOSTAGHIM, and Qt has already updated the other button when the signal
    // arrives.
    connect(R_B_MOSTAGHIM, &QRadioButton::toggled, this, &TFAssets_NE::MethodChanged);
    connect(R_NOE, &ui::RadioGroup::Changed, this, &TFAssets_NE::KindChanged);
    // The cost fields of both pages are connected, and ProposeRate reads the one that belongs to
    // the mode. Book value is left out because the rate is worked out from cost.
    for (QLineEdit* e : {static_cast<QLineEdit*>(E_OMR), static_cast<QLineEdit*>(C_ASGHAT), static_cast<QLineEdit*>(C_KHARID),
                         static_cast<QLineEdit*>(C_H_KHARID)})
        connect(e, &QLineEdit::textChanged, this, &TFAssets_NE::ProposeRate);
    auto* sellerKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F3), this);
    connect(sellerKey, &QShortcut::activated, this, [this] {
        // The seller exists only on the purchase page, so the key does nothing in the other modes.
        if (purchase())
            ChooseSeller();
    });

    if (editing()) {
        // Only the descriptive fields change: the pages go and the dialog shrinks by them.
        PAGE_ASLY->hide();
        // Disabling the group box itself matters: MethodChanged, called at the end of the
        // constructor, enables single children again, but in Qt a child stays disabled as long as
        // its parent is.
        GB_Estehlak->setEnabled(false);
        R_NOE->setEnabled(false);
        RMashhod->setEnabled(false);
        ED_BAHREVARY->setEnabled(false);
        ED_SABT->setEnabled(false);
    } else {
        // One page shown without tabs: the other takes no room.
        QWidget* shown = purchase() ? TAB_KHARID : TAB_SABT;
        ui::SizeToPage({TAB_KHARID, TAB_SABT}, shown, Qt::Horizontal | Qt::Vertical);
        PAGE_ASLY->setCurrentWidget(shown);
    }
    TryDatabase(objectName(), {}, [this] { MSExpCenter.Open(); });
    // The list is attached after the query has been opened, and the index is then set to -1 so
    // that no cost centre is preselected.
    DB_LOOKUP_HAZ->SetListSource(&MSExpCenter, QStringLiteral("ExC_Code"), QStringLiteral("ExC_Name"),
                                 {{QStringLiteral("ExC_Name"), QStringLiteral("نام مرکز")}, {QStringLiteral("ExC_Code"), QStringLiteral("کد مرکز")}});
    DB_LOOKUP_HAZ->setCurrentIndex(-1);
    // The straight-line button was checked before its signal was connected, so the enabled states
    // have to be set once by hand; otherwise the rate field would stay open for the straight-line
    // method.
    MethodChanged();
}

// The purchase date of an owned asset starts at yesterday, not today, because Validate wants it
// strictly before the registration date, which is set to today here. MethodChanged is called
// explicitly since setChecked emits nothing when the button is already checked.
void TFAssets_NE::SetDefaults()
{
    ED_SABT->SetDate(today());
    ED_BAHREVARY->SetDate(today());
    ED_KHARID_KHARID->SetDate(today());
    ED_KHARID_SABT->SetDate(DateToFarsiStr(sys::Clock::Today().addDays(-1)));
    DB_LOOKUP_HAZ->setCurrentIndex(-1);
    R_B_MOSTAGHIM->setChecked(true);
    MethodChanged();
}

// Has three outcomes. A cancelled dialog gives nullopt, so callers keep what they had.
// SK_NonSelected shows a message and gives a pair of empty strings, which callers copy into their
// labels and so clear them. Otherwise the pair holds the account code first and the name second.
std::optional<std::pair<QString, QString>> PickAssetCounterParty(QWidget* owner, TTarafHesabViewKind view,
                                                                 const QString& heading)
{
    TSelectTarafHesabOpen o;
    o.viewKind = view;
    o.demandCode = heading;
    o.kindIndex = 2;
    const auto th = SelectTarafHesab(owner, o);
    if (!th)
        return std::nullopt;
    if (th->TH_SelectedKind == SK_NonSelected) {
        ShowMsg(QStringLiteral("لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"));
        return std::pair{QString(), QString()};
    }
    return std::pair{th->TH_Dem_AccCode, th->TH_Name};
}

void TFAssets_NE::ChooseSeller()
{
    if (const auto seller = PickAssetCounterParty(this, THVK_Guys, CompanyOptions().Acc_Bestan)) {
        L_KOD_FOROSHANDE->setText(seller->first);
        L_NAME_FOROSHANDE->setText(seller->second);
    }
    // Focus moves on to the purchase date whether or not a seller was picked.
    ED_KHARID_KHARID->setFocus();
}

// Sets which depreciation inputs are open. A non-depreciable asset closes both methods, the life
// and the rate; for a depreciable one the rate is open only with the declining method. ProposeRate
// relies on this, as it takes a disabled rate field to mean that no rate is wanted. The salvage
// value is not touched.
void TFAssets_NE::MethodChanged()
{
    const bool depreciable = R_NOE->ItemIndex() != 1;
    R_B_MOSTAGHIM->setEnabled(depreciable);
    R_B_NOZOLY->setEnabled(depreciable);
    E_OMR->setEnabled(depreciable);
    E_DARSAD->setEnabled(depreciable && R_B_NOZOLY->isChecked());
}

void TFAssets_NE::KindChanged()
{
    // Returning to depreciable resets the method to straight-line. If that button was already
    // checked no signal comes, so MethodChanged has to be called directly to reopen the fields.
    if (R_NOE->ItemIndex() == 0) {
        R_B_MOSTAGHIM->setChecked(true);
        MethodChanged();
        C_ASGHAT->setFocus();
    } else {
        MethodChanged();
    }
}

// Writes a proposal into the rate field whenever the life, the salvage value or a cost changes,
// replacing a rate typed by hand. An existing rate stays as it is when the life is empty or
// ProposedDecliningRate has nothing to offer, for example while the salvage value is still zero.
void TFAssets_NE::ProposeRate()
{
    if (!E_DARSAD->isEnabled() || E_OMR->text().trimmed().isEmpty())
        return;
    const double salvage = C_ASGHAT->Value().ToDouble();
    const double base = (purchase() ? C_KHARID->Value() : C_H_KHARID->Value()).ToDouble();
    if (const auto rate = ProposedDecliningRate(base, salvage, E_OMR->text().toInt()))
        E_DARSAD->setText(QString::number(*rate));
}

// Checks run in a fixed order and the first failure ends them. An edit needs only a name, since
// the dates, cost and depreciation fields are locked or hidden then and their content must not
// block saving.
bool TFAssets_NE::Validate()
{
    const Currency salvage = C_ASGHAT->Value();
    if (!editing()) {
        if (!ED_BAHREVARY->IsValid())
            return Refuse(ED_BAHREVARY, QStringLiteral("تاريخ بهره برداري راصحيح وارد کنيد؟"));
        // A date before the fiscal year is replaced by the year's first day, yet the input is
        // still refused, so the user sees the changed date and confirms it. The comparison is made
        // on the text form from DateToFarsiStr and so depends on that form sorting by time.
        if (FDM0 && FDM0->BeginYearDate.isValid() && ED_BAHREVARY->Date() < DateToFarsiStr(FDM0->BeginYearDate.date())) {
            ED_BAHREVARY->SetDate(DateToFarsiStr(FDM0->BeginYearDate.date()));
            return Refuse(ED_BAHREVARY, QStringLiteral("تاريخ شروع بهره برداري نمي توان قبل از تاريخ شروع سال مالي باشد"));
        }
    }
    if (E_NAME->text().trimmed().isEmpty())
        return Refuse(E_NAME, QStringLiteral("نام دارائي را وارد کنيد؟"));
    if (editing())
        return true;
    if (purchase()) {
        if (L_KOD_FOROSHANDE->text().trimmed().isEmpty() || L_NAME_FOROSHANDE->text().trimmed().isEmpty()) {
            ShowMsg(QStringLiteral("فروشنده اين دارايي را انتخاب کنيد"));
            // The picker opens straight away, but this attempt fails even if a seller is chosen;
            // the remaining checks run on the next confirmation.
            ChooseSeller();
            return false;
        }
        if (!ED_KHARID_KHARID->IsValid())
            return Refuse(ED_KHARID_KHARID, QStringLiteral("تاريخ  خريد را صحيح وارد کنيد"));
        if (CxNumOfKharid->text().toInt() < 1)
            return Refuse(CxNumOfKharid, QStringLiteral("تعداد دارائي را وارد كنيد "));
        if (C_KHARID->Value() <= Currency())
            return Refuse(C_KHARID, QStringLiteral("مبلغ خريد دارايي ثابت را وارد نماييد"));
        // Use may begin on the day of purchase itself; only an earlier date is refused.
        if (ED_BAHREVARY->Date() < ED_KHARID_KHARID->Date())
            return Refuse(ED_BAHREVARY, QStringLiteral("تاريخ بهره برداري از دارايي شما نمي توان قبل از تاريخ خريد دارايي باشد!"));
    } else {
        if (C_H_KHARID->Value() <= Currency())
            return Refuse(C_H_KHARID, QStringLiteral("بهاي تمام شده هنگام خريد را وارد نماييد"));
        if (C_ARZESH->Value() <= Currency())
            return Refuse(C_ARZESH, QStringLiteral("ارزش فعلي اين دارايي را وارد نماييد"));
        // Equal amounts pass and mean that nothing has been depreciated yet: cost 1000 with book
        // value 1000 gives an accumulated depreciation of 0.
        if (C_ARZESH->Value() > C_H_KHARID->Value())
            return Refuse(C_H_KHARID, QStringLiteral("نمي توان ارزش فعلي بيشتر از بهاي تمام شده هنگام خريد باشد"));
        if (!ED_KHARID_SABT->IsValid())
            return Refuse(ED_KHARID_SABT, QStringLiteral("تاريخ  خريد را صحيح وارد کنيد؟"));
        // The comparison is strict, so a purchase on the registration date is refused. ED_SABT is
        // read-only, which leaves the purchase date as the one to correct.
        if (!(ED_KHARID_SABT->Date() < ED_SABT->Date()))
            return Refuse(ED_KHARID_SABT, QStringLiteral("تاريخ  خريد بايد قبل از امروز باشد"));
        if (ED_BAHREVARY->Date() < ED_KHARID_SABT->Date())
            return Refuse(ED_BAHREVARY, QStringLiteral("تاريخ بهره برداري از دارايي شما نمي توان قبل از تاريخ خريد دارايي باشد!"));
        if (CxNumOfSabt->text().toInt() < 1)
            return Refuse(CxNumOfSabt, QStringLiteral("تعداد دارائي را وارد كنيد "));
    }
    // The declining method needs a rate but no useful life; the life only helps to propose one.
    // The field takes three digits, so values such as 150 can be typed and are cleared here.
    if (R_NOE->ItemIndex() == 0 && R_B_NOZOLY->isChecked()) {
        if (E_DARSAD->text().trimmed().isEmpty())
            return Refuse(E_DARSAD, QStringLiteral("درصد استهلاک اين دارائي را وارد کنيد"));
        if (E_DARSAD->text().toInt() > 100) {
            E_DARSAD->clear();
            return Refuse(E_DARSAD, QStringLiteral("مقدار مابين 0 تا 100 درصد باشد"));
        }
    }
    // The straight-line method needs the life instead, from 1 to 100 years inclusive. The rate is
    // ignored, as its field is disabled for this method.
    if (R_NOE->ItemIndex() == 0 && R_B_MOSTAGHIM->isChecked()) {
        if (E_OMR->text().trimmed().isEmpty())
            return Refuse(E_OMR, QStringLiteral("عمر مفيد اين دارائي را وارد کنيد"));
        const int years = E_OMR->text().toInt();
        if (years < 1 || years > 100) {
            E_OMR->clear();
            return Refuse(E_OMR, QStringLiteral("عمر مفيد بايد مابين صفر و 100 باشد"));
        }
    }
    if (salvage < Currency())
        return Refuse(C_ASGHAT, QStringLiteral("ارزش در موقع اسقاط شدن نمي تواند زير صفر باشد؟"));
    // The salvage value must stay strictly below what is left to depreciate: the price for a
    // purchase, the book value for an owned asset, not its original cost. With cost 1000 and book
    // value 400, a salvage value of 399 passes and 400 is refused. This also holds for a
    // non-depreciable asset, where the default of zero passes.
    if (!(salvage < (purchase() ? C_KHARID->Value() : C_ARZESH->Value())))
        return Refuse(C_ASGHAT, QStringLiteral("ببخشيد! عتيقه جات جزو دارايي ثابت حساب نميشن"));
    return true;
}

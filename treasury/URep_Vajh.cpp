/*
 * Runs a filtered report through one server function and shows, exports or prints its rows. The
 * radio groups, dates, amount box and chosen party hold the filter state; Arguments turns them
 * into named parameters, Compute checks the date range and opens MsList with them, and the detail
 * labels follow the focused row. A change of type goes through typeChanged, which resets the kind
 * and hands on to kindChanged for columns and labels. While code moves a radio group, quiet_ mutes
 * its handler, so one user action runs one query. Print passes the current filter values to the
 * report's own query parameters.
 */
#include "treasury/URep_Vajh.h"

#include "core/FiscalYear.h"
#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UPrintButton.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "ledger/UAccountReport.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "treasury/UChequeList.h"
#include "treasury/UResidVajh.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FRep_Vajh");
const QString kNoDate = QStringLiteral("0000/00/00");
// Each :name must equal a key of the map built by Arguments. The casts give every argument a type,
// so the call also resolves when a filter is blank and its value is NULL. The amount is bound as
// text and cast to numeric, which keeps its decimals exact.
const QString kCall = QStringLiteral(
    "dbo.Rep_Vajh(Type_Vajh => CAST(:Type_Vajh AS integer), AzDAte => CAST(:AzDAte AS timestamp), "
    "TaDate => CAST(:TaDate AS timestamp), TCode => CAST(:TCode AS text), V_kind => CAST(:V_kind AS integer), "
    "V_Price => CAST(:V_Price AS numeric), V_Price_Status => CAST(:V_Price_Status AS integer), "
    "DateType => CAST(:DateType AS integer))");
// The order is tied to the values given to RgKind in the constructor: index 0 is -1 (all), and
// from there the value is the index less one, so index 4 (collected) is value 3. A caption
// inserted here must also move those values, the Button(4) and Button(5) calls in typeChanged and
// the CASE in the SQL.
const QStringList kKinds = {QStringLiteral("همه وجوه"), QStringLiteral("وجوه نقدي"), QStringLiteral("وجوه مدتي"),
                            QStringLiteral("وجوه عودتي"), QStringLiteral("وجوه وصولي"), QStringLiteral("وجوه اعتباري")};

// Without a focus policy of its own, a strip button leaves the focus in the editor when clicked,
// until its handler moves it.
QPushButton* strip(QWidget* parent, const QString& text, const char* name)
{
    auto* b = ui::Named(new QPushButton(text, parent), name);
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// The order in here matters. typeChanged touches the radio groups, the grid columns, the detail
// labels and LDesc, so it can run only once all of them exist. The signals are connected after the
// defaults are set, so setting up the groups starts no query; the first Compute waits for
// FormShow.
TFRep_Vajh::TFRep_Vajh(QWidget* owner) : TQxForm(owner), MsList(&FDM1->MSConnection1)
{
    setObjectName(kWho);
    setWindowTitle(QStringLiteral("گزارش وجوه دريافتي و پرداختي"));
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(900, 600);
    auto* root = new QVBoxLayout(this);

    auto* strips = new QHBoxLayout;
    BFindPrice = strip(this, QStringLiteral("F6 = جستجوی مبلغ"), "BFindPrice");
    BDates = strip(this, QStringLiteral("F4 = انتخاب محدوده تاريخي"), "BDates");
    BPartyKey = strip(this, QStringLiteral("F2 = انتخاب طرف حساب"), "BPartyKey");
    BClear = strip(this, QStringLiteral("مشاهده تمام موارد - حذف محدوده ها"), "BClear");
    for (QPushButton* b : {BFindPrice, BDates, BPartyKey, BClear})
        strips->addWidget(b);
    LDesc = ui::Named(new QLabel(this), "LDesc");
    strips->addStretch(1);
    strips->addWidget(LDesc);
    root->addLayout(strips);

    auto* top = new QHBoxLayout;
    RgType = ui::Named(new ui::RadioGroup(QStringLiteral("انتخاب نوع وجه"), {QStringLiteral("وجوه دريافتي"), QStringLiteral("وجوه پرداختي")}, this),
                       "RgType");
    // 0 is received and 1 is paid; typeChanged and Print test for 1 and take the rest as received.
    RgType->SetValues({0, 1});
    RgType->SetItemIndex(0);
    top->addWidget(RgType);
    RgKind = ui::Named(new ui::RadioGroup(QStringLiteral("نوع وجه"), kKinds, this), "RgKind");
    RgKind->SetValues({-1, 0, 1, 2, 3, 4});
    RgKind->SetItemIndex(0);
    top->addWidget(RgKind);

    auto* filters = new QVBoxLayout;
    auto* priceBox = new QGroupBox(QStringLiteral(" مبلغ وجه "), this);
    auto* pg = new QGridLayout(priceBox);
    RgCompare = ui::Named(new ui::RadioGroup(QString(),
                                             {QStringLiteral("کوچکتر و مساوي با"), QStringLiteral("برابر با    "),
                                              QStringLiteral("بزرگتر و مساوي با")},
                                             priceBox, Qt::Horizontal),
                          "RgCompare");
    // The comparison codes in caption order: 4 at most, 5 equal, 6 at least. Equal is the default
    // both here and in ClearFilters.
    RgCompare->SetValues({4, 5, 6});
    RgCompare->SetItemIndex(1);
    EdPrice = ui::Named(new ui::CurrencyEdit(priceBox), "EdPrice");
    EdPrice->setMaximumWidth(160);
    pg->addWidget(RgCompare, 0, 0, 1, 2);
    pg->addWidget(new QLabel(QStringLiteral("مبلغ :"), priceBox), 1, 0);
    pg->addWidget(EdPrice, 1, 1);
    filters->addWidget(priceBox);

    auto* partyBox = new QGroupBox(QStringLiteral(" طرف حساب"), this);
    auto* partyRow = new QHBoxLayout(partyBox);
    partyRow->addWidget(ui::Named(new QLabel(QStringLiteral("از نام حساب:"), partyBox), "LPartyCaption"));
    LParty = ui::Named(new QLabel(partyBox), "LParty");
    LParty->setFrameShape(QFrame::StyledPanel);
    LParty->setMinimumWidth(220);
    partyRow->addWidget(LParty, 1);
    BParty = ui::Named(new QPushButton(QStringLiteral("..."), partyBox), "BParty");
    partyRow->addWidget(BParty);
    filters->addWidget(partyBox);

    auto* dateBox = new QGroupBox(QStringLiteral("محدوده تاريخ  "), this);
    auto* dg = new QGridLayout(dateBox);
    RgDateType = ui::Named(new ui::RadioGroup(QString(), {QStringLiteral("تاریخ سررسید"), QStringLiteral("تاریخ دریافت")}, dateBox,
                                              Qt::Horizontal),
                           "RgDateType");
    RgDateType->SetValues({0, 1});
    RgDateType->SetItemIndex(0);
    EdFrom = ui::Named(new ui::SolarDateEdit(dateBox, ui::SolarDateEdit::Entry::AfterCentury), "EdFrom");
    EdTo = ui::Named(new ui::SolarDateEdit(dateBox, ui::SolarDateEdit::Entry::AfterCentury), "EdTo");
    EdFrom->setMaximumWidth(100);
    EdTo->setMaximumWidth(100);
    dg->addWidget(RgDateType, 0, 0, 1, 4);
    dg->addWidget(new QLabel(QStringLiteral("از تاريخ:"), dateBox), 1, 0);
    dg->addWidget(EdFrom, 1, 1);
    dg->addWidget(new QLabel(QStringLiteral("تا تاريخ:"), dateBox), 1, 2);
    dg->addWidget(EdTo, 1, 3);
    filters->addWidget(dateBox);
    top->addLayout(filters, 1);

    auto* commands = new QVBoxLayout;
    BCompute = ui::Named(new QPushButton(QStringLiteral("محاسبه مقادیر   F5"), this), "BCompute");
    BPrint = NewPrintButton(this, [this] { Print(); }, [this](grid::ExportFormat f) { Export(f); });
    BPrint->setObjectName(QStringLiteral("BPrint"));
    BPrint->setText(QStringLiteral(" چاپ گزارش Ctrl+P"));
    BBack = ui::Named(new QPushButton(QStringLiteral("بازگشت  Esc"), this), "BBack");
    for (QWidget* w : std::initializer_list<QWidget*>{BCompute, BPrint, BBack}) {
        w->setMinimumWidth(180);
        commands->addWidget(w);
    }
    commands->addStretch(1);
    top->addLayout(commands);
    root->addLayout(top);

    // The text is fixed, and later runs differ only in their parameters. A Vajh_kind outside 0 to
    // 4 falls through the CASE and gives a NULL Kind_Name.
    MsList.SetSQL(QStringLiteral(
                      "SELECT V_SysNo, Nu_Vajh, Ch_No, V_Price, V_Desc, V_ShDate, ShDate_Vajh, Ch_Place, Acc_Name, Acc_Code, AccTName, "
                      "AccTCode, Vajh_kind, CASE Vajh_kind WHEN 0 THEN 'نقدي' WHEN 1 THEN 'مدتي' WHEN 2 THEN 'عودتي' "
                      "WHEN 3 THEN 'وصولي' WHEN 4 THEN 'اعتباري' END AS Kind_Name, Ch_City, Ch_BrName, Ch_BrCode, Ch_UserCode, "
                      "Ch_Jary, Note_VAjh FROM ") +
                  kCall);
    Grid = ui::Named(new grid::GridView(this), "cxGrid1");
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->SetDataSet(&MsList);
    Grid->SetColumns({{QStringLiteral("Ch_No"), QStringLiteral("شماره"), 90, true, true, grid::SummaryKind::Count},
                      {QStringLiteral("V_Price"), QStringLiteral("مبلغ"), 110, true, true, grid::SummaryKind::Sum},
                      {QStringLiteral("V_Desc"), QStringLiteral("شرح"), 130, true, true},
                      {QStringLiteral("V_ShDate"), QStringLiteral("تاريخ سررسید"), 80, true, true},
                      {QStringLiteral("ShDate_Vajh"), QStringLiteral("تاریخ دریافت"), 80, true, true},
                      {QStringLiteral("Ch_Place"), QStringLiteral("نام بانک"), 90, true, true},
                      {QStringLiteral("Acc_Name"), QStringLiteral("حساب دریافت کننده"), 130, true, true},
                      {QStringLiteral("Acc_Code"), QStringLiteral("کد دریافت کننده"), 100, false, true},
                      {QStringLiteral("AccTName"), QStringLiteral("حساب پرداخت کننده"), 130, true, true},
                      {QStringLiteral("AccTCode"), QStringLiteral("کد پرداخت کننده"), 100, false, true},
                      {QStringLiteral("Kind_Name"), QStringLiteral("نوع وجه"), 70, true, true}});
    Grid->SetFooterVisible(true);
    Grid->SetFilterRowVisible(true);
    // A lambda, so the name is built at export time and carries the type and kind that LDesc shows
    // at that moment.
    Grid->SetExportName([this] { return QStringLiteral(" گزارش وجوه پرداختي و دريافتي ") + LDesc->text(); });
    Grid->SetExportRight([] { return HasGroupWorkFlag(GW_CanExporteport); });
    grid::InstallGridMenu(*Grid);
    root->addWidget(Grid, 1);

    PnlDetails = ui::Named(new QWidget(this), "PnlDetails");
    auto* det = new QVBoxLayout(PnlDetails);
    auto* chequeRow = new QHBoxLayout;
    auto* noteRow = new QHBoxLayout;
    const struct {
        const char16_t* caption;
        QLabel** label;
        const char* name;
        QHBoxLayout* row;
    } details[] = {{u"شهر:", &LCity, "LCity", chequeRow},          {u"نام شعبه :", &LBrName, "LBrName", chequeRow},
                   {u"کد شعبه :", &LBrCode, "LBrCode", chequeRow},    {u"پشت نويس :", &LUserCode, "LUserCode", chequeRow},
                   {u"جاري:", &LJary, "LJary", chequeRow},           {u"توضيحات :", &LNote, "LNote", noteRow}};
    // Each entry holds the address of a label member, which the loop fills. The caption is named
    // after its label plus "Caption" (LCity, LCityCaption), and kindChanged finds it by that name
    // to hide the pair together. AlignAbsolute stops the right-to-left layout from mirroring the
    // right alignment.
    for (const auto& d : details) {
        auto* caption = ui::Named(new QLabel(QString::fromUtf16(d.caption), PnlDetails),
                                  qPrintable(QString::fromLatin1(d.name) + QStringLiteral("Caption")));
        *d.label = ui::Named(new QLabel(PnlDetails), d.name);
        (*d.label)->setMinimumWidth(90);
        (*d.label)->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);   // beside its caption
        d.row->addWidget(caption);
        d.row->addWidget(*d.label);
        d.row->addSpacing(24);
    }
    chequeRow->addStretch(1);
    noteRow->addStretch(1);
    det->addLayout(chequeRow);
    det->addLayout(noteRow);
    root->addWidget(PnlDetails);
    // Scrolling refills the labels when the focused row moves; the open hook covers a new result,
    // also an empty one, where the old row's details must go.
    MsList.AfterScroll = [this](db::DataSet&) { showDetails(); };
    MsList.AfterOpen = [this](db::DataSet&) { showDetails(); };

    // The defaults: from the year's first day ("BY") or so many days back, to the report's end.
    EdFrom->SetDate(DateToFarsiStr(CompanyOptions().RepFinance_BdateKind.trimmed().compare(QStringLiteral("BY"), Qt::CaseInsensitive) == 0
                                       ? YearBeginDate.date()
                                       : sys::Clock::Today().addDays(-CompanyOptions().RepFinance_DayAgo)));
    EdTo->SetDate(DateToFarsiStr(YearEndDate.date()));
    // Brings the captions, enabled kinds, columns and LDesc in line with the initial type. No
    // handler is connected yet, so nothing is queried.
    typeChanged();

    connect(BCompute, &QPushButton::clicked, this, [this] { Compute(); });
    connect(BBack, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(BParty, &QPushButton::clicked, this, &TFRep_Vajh::ChooseParty);
    connect(BPartyKey, &QPushButton::clicked, this, &TFRep_Vajh::ChooseParty);
    connect(BClear, &QPushButton::clicked, this, &TFRep_Vajh::ClearFilters);
    connect(BFindPrice, &QPushButton::clicked, this, [this] { EdPrice->setFocus(); EdPrice->selectAll(); });
    connect(BDates, &QPushButton::clicked, this, [this] { EdFrom->setFocus(); EdFrom->selectAll(); });
    // typeChanged goes first because it resets the kind that Compute then sends. Its own move of
    // RgKind is muted, so switching the type runs the report once instead of twice.
    connect(RgType, &ui::RadioGroup::Changed, this, [this] {
        if (quiet_)
            return;
        typeChanged();
        Compute();
    });
    connect(RgKind, &ui::RadioGroup::Changed, this, [this] {
        if (quiet_)
            return;
        kindChanged();
        Compute();
    });
    connect(RgDateType, &ui::RadioGroup::Changed, this, [this] {
        if (!quiet_)
            Compute();
    });

    const struct {
        QKeySequence key;
        std::function<void()> run;
    } shortcuts[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Print(); }},
        {QKeySequence(Qt::Key_F2), [this] { ChooseParty(); }},
        {QKeySequence(Qt::Key_F4), [this] { EdFrom->setFocus(); EdFrom->selectAll(); }},
        {QKeySequence(Qt::Key_F5), [this] { Compute(); }},
        {QKeySequence(Qt::Key_F6), [this] { EdPrice->setFocus(); EdPrice->selectAll(); }},
    };
    for (const auto& k : shortcuts) {
        auto* s = new QShortcut(k.key, this);
        // The keys work only while the focus is in this form or one of its children, so another
        // open screen can use the same keys for itself.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, k.run);
    }
    // LParty is a plain label without a click signal, so its mouse press is caught in eventFilter;
    // the three editors are watched for Enter.
    for (QWidget* w : {static_cast<QWidget*>(EdFrom), static_cast<QWidget*>(EdTo), static_cast<QWidget*>(EdPrice),
                       static_cast<QWidget*>(LParty)})
        w->installEventFilter(this);
    resize(1150, 680);
}

void TFRep_Vajh::FormShow()
{
    // Only the first show restores the layout and runs the report; a later one keeps the rows and
    // filters as the user left them.
    if (shown_)
        return;
    shown_ = true;
    Grid->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    Grid->RestoreLayout();
    Compute();
}

// The two account column pairs swap roles with the type: for received money Acc_Name is the
// receiver and AccTName the payer, for paid money the reverse. The fields stay the same, so only
// the captions change.
void TFRep_Vajh::typeChanged()
{
    const bool paid = RgType->Value() == QVariant(1);
    RgKind->Button(4)->setEnabled(paid);    // "وجوه وصولي": payments only
    RgKind->Button(5)->setEnabled(!paid);   // "وجوه اعتباري": receipts only
    const QString payer = QStringLiteral("حساب پرداخت کننده"), payerCode = QStringLiteral("کد پرداخت کننده"),
                  receiver = QStringLiteral("حساب دریافت کننده"), receiverCode = QStringLiteral("کد دریافت کننده");
    Grid->SetColumnCaption(QStringLiteral("Acc_Name"), paid ? payer : receiver);
    Grid->SetColumnCaption(QStringLiteral("Acc_Code"), paid ? payerCode : receiverCode);
    Grid->SetColumnCaption(QStringLiteral("AccTName"), paid ? receiver : payer);
    Grid->SetColumnCaption(QStringLiteral("AccTCode"), paid ? receiverCode : payerCode);
    // The kind returns to all because the selected one may just have been disabled: with collected
    // cheques (3) chosen under payments, a switch to receipts would leave a disabled button
    // selected. The handler is muted here, so kindChanged has to be called by hand afterwards.
    quiet_ = true;
    RgKind->SetItemIndex(0);
    quiet_ = false;
    kindChanged();
}

void TFRep_Vajh::kindChanged()
{
    const QVariant kind = RgKind->Value();
    // The kind column tells rows apart only when all kinds are listed; with one kind chosen every
    // row would show the same word.
    Grid->SetColumnVisible(QStringLiteral("Kind_Name"), kind == QVariant(-1));
    // Cash (0) and credit (4) hide the cheque columns and labels. Kinds 1, 2 and 3 show them, and
    // so does -1, since cheques can be among the rows of all kinds.
    const bool cheques = kind != QVariant(0) && kind != QVariant(4);
    for (const char* f : {"Ch_Place", "Ch_No", "V_ShDate"})
        Grid->SetColumnVisible(QString::fromLatin1(f), cheques);
    for (QLabel* l : {LCity, LBrName, LBrCode, LUserCode, LJary}) {
        l->setVisible(cheques);
        if (auto* c = PnlDetails->findChild<QLabel*>(l->objectName() + QStringLiteral("Caption")))
            c->setVisible(cheques);
    }
    LDesc->setText(RgType->Button(RgType->ItemIndex())->text() + QStringLiteral(" - ") + RgKind->Button(RgKind->ItemIndex())->text());
}

void TFRep_Vajh::showDetails()
{
    // Fields are read only when there is a row; a closed or empty dataset blanks all six labels
    // instead.
    const bool row = MsList.Active() && !MsList.IsEmpty();
    auto s = [&](const char16_t* f) { return row ? MsList.FieldByName(f).AsString().trimmed() : QString(); };
    LCity->setText(s(u"Ch_City"));
    LBrName->setText(s(u"Ch_BrName"));
    LBrCode->setText(s(u"Ch_BrCode"));
    LUserCode->setText(s(u"Ch_UserCode"));
    LJary->setText(s(u"Ch_Jary"));
    LNote->setText(s(u"Note_VAjh"));
}

QString TFRep_Vajh::dateOf(const ui::SolarDateEdit* e) const
{
    const QString t = e->Date().trimmed();
    // The editor reports an empty box as the zero date, which is turned into an empty string so
    // that Print neither shows nor converts it.
    return t == kNoDate ? QString() : t;
}

// Used by both Compute and Print, so the screen and the paper read the filters by the same rules.
// An unset party goes out as NULL, not as an empty code.
QVariantMap TFRep_Vajh::Arguments() const
{
    QVariantMap a;
    a.insert(QStringLiteral("Type_Vajh"), RgType->Value());
    a.insert(QStringLiteral("AzDAte"), ReportDateArgument(EdFrom));
    a.insert(QStringLiteral("TaDate"), ReportDateArgument(EdTo));
    a.insert(QStringLiteral("TCode"), GCode.isEmpty() ? QVariant() : QVariant(GCode));
    a.insert(QStringLiteral("V_kind"), RgKind->Value());
    const auto price = EdPrice->TryValue();
    // An amount that is blank, unreadable, zero or negative is sent as "0"; the comparison code is
    // sent beside it in every case.
    a.insert(QStringLiteral("V_Price"), price && *price > Currency() ? price->ToString() : QStringLiteral("0"));
    a.insert(QStringLiteral("V_Price_Status"), RgCompare->Value());
    a.insert(QStringLiteral("DateType"), RgDateType->Value());
    return a;
}

// With a refused date range nothing is opened, so the grid keeps its former rows. The message
// shown is one of the three passed in: bad start, bad end, or end before start.
bool TFRep_Vajh::Compute()
{
    if (!CheckReportRange(EdFrom, EdTo, {kMsgRvBadFrom, kMsgRvBadTo, kMsgRvToBeforeFrom}))
        return false;
    OpenWithArguments(MsList, Arguments());
    Grid->SyncSelection();
    return true;
}

void TFRep_Vajh::ChooseParty()
{
    // The account codes are refreshed before the dialog opens, so it can offer accounts added
    // since; a database error in that step is handled by TryDatabase.
    if (FDM2)
        TryDatabase(kWho, {}, [] { FDM2->RefReshSarfaslCode(); });
    TSelectTarafHesabOpen o;
    o.viewKind = THVK_Guys;
    o.demandCode = CompanyOptions().Acc_Bestan;
    o.kindIndex = 2;
    o.accountsEnabled = false;
    o.personnelEnabled = false;
    const auto th = SelectTarafHesab(this, o);
    // There are three outcomes. A suitable party is stored and the report runs at once; a choice
    // that yields no usable account gives a message; a dialog left without a result gives none.
    // The last two also drop the party chosen earlier.
    if (th && th->TH_SelectedKind != SK_NonSelected) {
        GCode = th->TH_Dem_AccCode;
        LParty->setText(th->TH_Name);
        Compute();
        return;
    }
    if (th)
        ShowMsg(kMsgVajhNoSuitableParty);
    GCode.clear();
    LParty->clear();
}

void TFRep_Vajh::ClearFilters()
{
    // Only the RgKind handler has to be muted, as RgCompare has none; kindChanged then does the
    // column work the handler would have done. The type and the date type stay as they are, and no
    // report runs from here.
    quiet_ = true;
    RgKind->SetItemIndex(0);
    RgCompare->SetItemIndex(1);
    quiet_ = false;
    kindChanged();
    GCode.clear();
    LParty->clear();
    EdPrice->clear();
    EdFrom->SetDate(kNoDate);
    EdTo->SetDate(kNoDate);
}

void TFRep_Vajh::Print()
{
    // The test looks at the rows loaded on the screen, while the parameters below are read from
    // the filters as they stand now.
    if (!MsList.Active() || MsList.IsEmpty()) {
        ShowMsg(kMsgNoDataToPrint);
        return;
    }
    const QString name = FDM1->CreateSelectReport(QStringLiteral("Rep_Vajh"));
    // An empty name means no report was picked; in that case, or when loading fails, the print
    // ends here.
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    report::Report& r = FDM1->frxReport1;
    const QString from = dateOf(EdFrom), to = dateOf(EdTo);
    const QVariantMap a = Arguments();
    {
        const auto set = ReportQueryParams(r, QStringLiteral("Vajh"));
        set(QStringLiteral("Type_Vajh"), a.value(QStringLiteral("Type_Vajh")).toString());
        // Only a valid Solar date can be converted, so a blank one leaves the report's parameter
        // unset. The server gets the Gregorian date as yyyy/MM/dd, while the headings further down
        // show the Solar text as typed.
        if (IsValidFarsiDate(from))
            set(QStringLiteral("AzDAte"), FarsiStrToDate(from).toString(QStringLiteral("yyyy/MM/dd")));
        if (IsValidFarsiDate(to))
            set(QStringLiteral("TaDate"), FarsiStrToDate(to).toString(QStringLiteral("yyyy/MM/dd")));
        if (!LParty->text().isEmpty() && !GCode.isEmpty())
            set(QStringLiteral("TCode"), GCode);
        set(QStringLiteral("V_kind"), a.value(QStringLiteral("V_kind")).toString());
        set(QStringLiteral("V_Price"), a.value(QStringLiteral("V_Price")).toString());
        set(QStringLiteral("V_Price_Status"), a.value(QStringLiteral("V_Price_Status")).toString());
        set(QStringLiteral("DataType"), a.value(QStringLiteral("DateType")).toString());
    }
    r.SetObjectText(QStringLiteral("azDate"), from);
    r.SetObjectText(QStringLiteral("TaDate"), to);
    r.SetVariable(QStringLiteral("Kind"), RgType->Value() == QVariant(1) ? 1 : 0);
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFRep_Vajh::Export(grid::ExportFormat f) { ExportUnderSwitch(*Grid, f, this); }

bool TFRep_Vajh::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress && o == LParty) {
        ChooseParty();
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Enter walks from the start date to the end date, and from the end date or the amount it
        // runs the report. Returning true keeps the key from the editor.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (o == EdFrom) {
                EdTo->setFocus();
                return true;
            }
            if (o == EdTo || o == EdPrice) {
                Compute();
                return true;
            }
        }
    }
    return TQxForm::eventFilter(o, e);
}

void TFRep_Vajh::keyPressEvent(QKeyEvent* e)
{
    // The keypad flag is masked out, so only real modifiers such as Shift or Ctrl stop Escape from
    // closing the screen.
    if ((e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && e->key() == Qt::Key_Escape) {
        CloseScreen();
        return;
    }
    TQxForm::keyPressEvent(e);
}

void RegisterRep_VajhScreen() { RegisterScreen<TFRep_Vajh>(QStringLiteral("TFRep_Vajh")); }

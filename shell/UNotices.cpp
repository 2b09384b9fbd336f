/*
 * Counts the matters that need a user's attention through server functions, blinks a panel for
 * unsent web invoices, rotates advertisement pictures, and opens the screens that notices lead to.
 * The constructor builds the two panels hidden and registers the notice actions; the timers and
 * the Show and View methods then drive them. A method that opens a screen with a parameter first
 * stores it in a shared member (days_, number_, date_, code_, name_) and then calls run, and the
 * action's steps read that member while the screen opens. Company data is reached through
 * company_, asked anew for each use, because there may be no open connection at that moment.
 */
#include "shell/UNotices.h"

#include "core/ErrorLog.h"
#include "core/FiscalYear.h"
#include "core/UAssistant.h"
#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/URecord.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/net/UpdateService.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Modal.h"
#include "shell/UActionDispatch.h"
#include "shell/UMainActions.h"
#include "shell/UMainModes.h"
#include "core/UScreenSteps.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDialog>
#include <QEvent>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <memory>
#include <QVBoxLayout>
#include <QtEndian>

namespace notices {

namespace {

// The notice's count, given by its server function.
int count(db::Connection& c, const char* function, const TRecord& args = {})
{
    // Nothing is caught here, so a failing server call reaches the caller; ShowTimer, for one,
    // wraps its count in TryEdge. The keys in args are the server function's parameter names and
    // must match them.
    return FunctionValue(c, QString::fromLatin1(function), args).toInt();
}

} // namespace

int UnsentWebInvoices(db::Connection& c) { return count(c, "Notice_UnsentWebInvoices"); }

int LastUnfixedVoucher(db::Connection& c, const QDate& today)
{
    return count(c, "Notice_LastUnfixedVoucher", {{"today", today}});
}

// Both cheque counts share one server function and differ only in the pair they pass: kind "1"
// with status 7 for PaidChequesDue, kind "0" with status 0 for ReceivedChequesDue. Kind goes as
// text and status as a number.
static int chequesDue(db::Connection& c, const char* type, int status, const QDate& today, int days)
{
    return count(c, "Notice_ChequesDue",
                 {{"kind", QString::fromLatin1(type)}, {"status", status}, {"today", today}, {"days", days}});
}

int PaidChequesDue(db::Connection& c, const QDate& today, int days) { return chequesDue(c, "1", 7, today, days); }
int ReceivedChequesDue(db::Connection& c, const QDate& today, int days) { return chequesDue(c, "0", 0, today, days); }

int ChequesLateInCollection(db::Connection& c, const QDateTime& now, int days)
{
    // This count takes a date with its time, where the neighbouring ones take a plain day.
    return count(c, "Notice_ChequesLateInCollection", {{"days", days}, {"now_at", now}});
}

// One server function serves both lists; the flag chooses the side, false for below the minimum
// and true for above the maximum.
int GoodsBelowMinimum(db::Connection& c) { return count(c, "Notice_StockOutside", {{"maximum", false}}); }
int GoodsAboveMaximum(db::Connection& c) { return count(c, "Notice_StockOutside", {{"maximum", true}}); }

int UnbalancedVouchers(db::Connection& c) { return count(c, "Notice_UnbalancedVouchers"); }

int OverdueInvoices(db::Connection& c, const QDate& today)
{
    return count(c, "Notice_OverdueInvoices", {{"today", today}});
}

int InstalmentsDue(db::Connection& c, const QDate& today, int days)
{
    return count(c, "Notice_InstalmentsDue", {{"today", today}, {"days", days}});
}

int LoanInstalmentsDue(db::Connection& c, const QDate& today, int days)
{
    return count(c, "Notice_LoanInstalmentsDue", {{"today", today}, {"days", days}});
}

int CommitmentsDue(db::Connection& c, const QDate& today, int days)
{
    return count(c, "Notice_CommitmentsDue", {{"today", today}, {"days", days}});
}

int BirthdaysWithin(db::Connection& c, const QDate& today, int days)
{
    return count(c, "Notice_Birthdays", {{"today", today}, {"days", days}});
}

int InvoicesToSendForTax(db::Connection& c, const QDate& today, int days)
{
    return count(c, "Notice_InvoicesToSendForTax", {{"today", today}, {"days", days}});
}

// Gives a fragment that starts with " and", so it can only extend a condition that already exists.
// For 7 days it reads " and dbo.IsBirthdayWithin(BierthDate, current_date, 7)". The day comes from
// the server's current_date, while BirthdaysWithin sends the day its caller gives.
db::SqlText BirthdayCondition(int days)
{
    return db::SqlText(" and dbo.IsBirthdayWithin(BierthDate, current_date, ") + db::SqlText::Number(days)
           + db::SqlText(")");
}

// Removes an 8-byte header in front of the picture, if there is one, and otherwise returns the
// bytes unchanged. The result can be empty: exactly 8 bytes with a stored length of 0 leave
// nothing, and AddAdvertisement refuses that.
QByteArray AdvertisementPicture(const QByteArray& bytes)
{
    // Fewer than 8 bytes cannot hold the header, and the reads below would run past the end of the
    // array.
    if (bytes.size() >= 8) {
        const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
        const quint16 w1 = qFromLittleEndian<quint16>(p);
        const quint16 w2 = qFromLittleEndian<quint16>(p + 2);
        const quint32 len = qFromLittleEndian<quint32>(p + 4);
        // All three fields must agree before anything is cut. In little-endian order the header is
        // 01 00, 00 01 and then the length of the rest: 1008 bytes with a stored length of 1000
        // give the last 1000, while the same header on 900 bytes is left in place.
        if (w1 == 1 && w2 == 256 && qint64(len) == bytes.size() - 8)
            return bytes.mid(8);
    }
    return bytes;
}

} // namespace notices

namespace {

const QColor kBlinkRed(0xFF, 0x40, 0x40);   // $004040FF
const QColor kBlinkGrey(0xAB, 0xAB, 0xAB);  // $00ABABAB

// Reads the same palette role that setFontColour writes. ShowColorTimer depends on this, since it
// compares the current colour with kBlinkRed to choose the next one.
QColor fontColour(const QLabel* l) { return l->palette().color(QPalette::WindowText); }
void setFontColour(QLabel* l, const QColor& c)
{
    // The palette is copied and one role changed, so the label's other colours stay as they are.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

// The notice actions, by operation.
const QString kActShowSanad = QStringLiteral("Notice_ShowSanad");
// These names are the keys that link addActions, which registers under them, with run, which looks
// them up. A new one belongs in ActionNames as well.
const QString kActPCheqe = QStringLiteral("Notice_ShowPCheqe");
const QString kActDCheqe = QStringLiteral("Notice_ShowDCheqe");
const QString kActInFlow = QStringLiteral("Notice_ShowInFlow");
const QString kActMinMax = QStringLiteral("Notice_ShowMinMax");
const QString kActNotLiquid = QStringLiteral("Notice_ShowNotLiquidFactor");
const QString kActGhest = QStringLiteral("Notice_ShowNotPayGhest");
const QString kActLoan = QStringLiteral("Notice_ShowNotPayLoan");
const QString kActCommitment = QStringLiteral("Notice_ShowFutureCommiment");
const QString kActTelephone = QStringLiteral("Notice_ShowTelephone");
const QString kActTaxSend = QStringLiteral("Notice_ShowTaxSend");
const QString kActGuysBill = QStringLiteral("Notice_ViewGuysBill");
const QString kActPersonnelBill = QStringLiteral("Notice_ViewPersonnelBill");
const QString kActWebFactor = QStringLiteral("Notice_SumWebFactor");


// Counts from the program's clock and gives solar date text, the form the screens' date steps are
// filled with. With 0 it is today, as the unpaid invoices' end date uses it.
QString solarDays(int days) { return DateToFarsiStr(sys::Clock::Today().addDays(days)); }
QString yearBegin() { return DateToFarsiStr(YearBeginDate.date()); }

} // namespace

// The panel is the QObject parent, so this object and its widgets are deleted with it. actions is
// kept by reference and has to outlive this object, and the registered actions capture this
// object, so they must not run after it is gone.
TNotices::TNotices(QWidget* panel, TActionDispatcher& actions, std::function<db::Connection*()> company)
    : QObject(panel), actions_(actions), company_(std::move(company))
{
    setObjectName(QStringLiteral("Notices"));
    PShowWebFactor = new QWidget(panel);
    PShowWebFactor->setObjectName(QStringLiteral("PShowWebFactor"));
    auto* wl = new QVBoxLayout(PShowWebFactor);
    SumWebFactor = new QLabel(PShowWebFactor);
    SumWebFactor->setObjectName(QStringLiteral("SumWebFactor"));
    SumWebFactor->setWordWrap(true);
    SumWebFactor->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so clicks on the labels are caught in eventFilter.
    SumWebFactor->installEventFilter(this);
    setFontColour(SumWebFactor, kBlinkRed);
    wl->addWidget(SumWebFactor);
    // Stays hidden and disabled until ShowTimer finds a count above zero.
    PShowWebFactor->hide();
    PShowWebFactor->setEnabled(false);
    ShowColor = new sys::Timer(this, 2000);
    ShowColor->setObjectName(QStringLiteral("ShowColor"));
    connect(ShowColor, &sys::Timer::Timeout, this, &TNotices::ShowColorTimer);

    Panel1 = new QWidget(panel);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedSize(169, 104);
    auto* al = new QVBoxLayout(Panel1);
    al->setContentsMargins(0, 0, 0, 0);
    img2 = new QLabel(Panel1);
    img2->setObjectName(QStringLiteral("img2"));
    img2->setAlignment(Qt::AlignCenter);
    img2->installEventFilter(this);
    RzURLLabel1 = new QLabel(QStringLiteral("مشاهده توضیحات کامل در اینترنت ....."), Panel1);
    RzURLLabel1->setObjectName(QStringLiteral("RzURLLabel1"));
    RzURLLabel1->setCursor(Qt::PointingHandCursor);
    RzURLLabel1->installEventFilter(this);
    al->addWidget(img2, 1);
    al->addWidget(RzURLLabel1);
    Panel1->hide();
    Timer1 = new sys::Timer(this, 10000);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &sys::Timer::Timeout, this, &TNotices::Timer1Timer);

    // A panel without a layout still owns both widgets, but they are then not placed by any
    // layout.
    if (auto* lay = panel->layout()) {
        lay->addWidget(PShowWebFactor);
        lay->addWidget(Panel1);
    }
    addActions();
}

// Turns mouse events on the labels into actions: a left release on the invoice text or the link, a
// double click on the picture. Returning true consumes the event; everything else goes on to
// QObject.
bool TNotices::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        // An event filter sees mouse events before a disabled widget discards them, so the enabled
        // state has to be tested here.
        if (o == SumWebFactor && SumWebFactor->isEnabled()) {
            SumWebFactorClick();
            return true;
        }
        if (o == RzURLLabel1) {
            // The link is opened only if it passes as a web address. The click is consumed either
            // way.
            if (const QUrl url = net::AdvertisementWebAddress(link_); url.isValid())
                QDesktopServices::openUrl(url);
            return true;
        }
    }
    if (e->type() == QEvent::MouseButtonDblClick && o == img2) {
        img2DblClick();
        return true;
    }
    return QObject::eventFilter(o, e);
}

// Unsent web-shop invoices -----------------------------------------------------------------

void TNotices::AttachWebTimer(sys::Timer& timer)
{
    // The unique connection makes a repeated call with the same timer harmless to the count:
    // ShowTimer still runs once per tick. The timer stays the caller's.
    connect(&timer, &sys::Timer::Timeout, this, &TNotices::ShowTimer, Qt::UniqueConnection);
    timer.Start();
}

void TNotices::ShowTimer()
{
    // With no company open the tick is skipped and the panel keeps its last state.
    db::Connection* c = company_ ? company_() : nullptr;
    if (!c || !c->Connected())
        return;
    int n = 0;
    // Logged every time; shown once while the count keeps failing, so that the two-minute
    // timer does not stack messages on the user.
    const bool counted = TryEdge(QStringLiteral("MainForm"), [&] { n = notices::UnsentWebInvoices(*c); },
                                 [this](const std::exception& e) {
                                     // Only the first failure of a run is shown. If ticks one and
                                     // two fail, three succeeds and four fails, the user sees a
                                     // message at one and four, because a success clears the flag.
                                     if (!countFailed_) {
                                         countFailed_ = true;
                                         ShowMsg(QString::fromUtf8(e.what()));
                                     }
                                 });
    // n is still 0 after a failure. Going on would hide the panel as if there were no unsent
    // invoices.
    if (!counted)
        return;
    countFailed_ = false;
    if (n <= 0) {
        PShowWebFactor->hide();
        PShowWebFactor->setEnabled(false);
        SumWebFactor->setEnabled(false);
        ShowColor->Stop();
        return;
    }
    PShowWebFactor->show();
    PShowWebFactor->setEnabled(true);
    SumWebFactor->setEnabled(true);
    ShowColor->Start();
    SumWebFactor->setText(QStringLiteral("شما ") + QString::number(n)
                          + QStringLiteral(" فاکتور صادر شده از سمت سايت داريد که ارسال نشده است "));
}

void TNotices::ShowColorTimer()
{
    // For another program name the text keeps the red set in the constructor and does not blink.
    if (Installation().AppExeName.toUpper() != QLatin1String("CORVANTISEN") || SumWebFactor->isHidden() || PShowWebFactor->isHidden())
        return;
    setFontColour(SumWebFactor, fontColour(SumWebFactor) == kBlinkRed ? kBlinkGrey : kBlinkRed);
}

void TNotices::SumWebFactorClick() { run(kActWebFactor); }

// Advertisements ---------------------------------------------------------------------------

void TNotices::LoadAdvertisements(const std::function<net::IService*()>& obtain)
{
    // The service is obtained inside the guarded block, so a failure to get it, a null service and
    // a failed request all end in the same message.
    const auto load = [&] {
        net::IService* service = obtain();
        if (!service)
            throw std::runtime_error("No update service");
        const net::updsvc::GetAdsListResponse list = service->GetAdsList({.Ads_Kind = 4, .ExcludeIDs = QString()});
        if (list.GetAdsListResult.isEmpty()) {
            Panel1->hide();
            return;
        }
        Panel1->show();
        // Started by the length of the list, before the pictures are decoded. Some may be refused,
        // so Timer1Timer checks again how many were really kept.
        if (list.GetAdsListResult.size() > 1)
            Timer1->Start();
        for (const net::updsvc::CorvaAds& ad : list.GetAdsListResult)
            AddAdvertisement(ad.Image, ad.LinkUrl, ad.AComment);
    };
    TryEdge(QStringLiteral("MainForm"), load, [](const std::exception& e) {
        ShowMsg(QStringLiteral("ارتباط با سرور برقرار نمي باشد") + QString::fromUtf8(e.what()));
    });
}

// Takes one picture and returns false if the limit is reached or the bytes are empty or not a
// readable image. pictures_ and AksRecords grow together, and only after all the checks, so one
// index_ serves both.
bool TNotices::AddAdvertisement(const QByteArray& bytes, const QString& link, const QString& comment)
{
    if (pictures_.size() >= kMaxAdvertisements)
        return false;
    const QByteArray picture = notices::AdvertisementPicture(bytes);
    if (picture.isEmpty())
        return false;
    QImage image;
    if (!image.loadFromData(picture))
        return false;
    pictures_.append(QPixmap::fromImage(image));
    AksRecords.append({comment, link});
    // A negative index_ means no picture has been chosen yet; the first accepted one becomes
    // current.
    if (index_ < 0)
        index_ = 0;
    showPicture();
    RzURLLabel1->setText(AksRecords.at(0).AName);
    link_ = AksRecords.at(0).ALink;
    return true;
}

void TNotices::showPicture()
{
    // The label can still be tiny before its first layout, so the picture is fitted into a box of
    // at least 169 by 80. A 338 by 80 picture in that box becomes 169 by 40, keeping its
    // proportions.
    if (index_ >= 0 && index_ < pictures_.size())
        img2->setPixmap(pictures_.at(index_).scaled(img2->size().expandedTo(QSize(169, 80)), Qt::KeepAspectRatio,
                                                    Qt::SmoothTransformation));
}

void TNotices::Timer1Timer()
{
    if (pictures_.size() < 2)
        return;
    // Wraps round at the end: with three pictures the index goes 0, 1, 2, 0.
    index_ = (index_ + 1) % int(pictures_.size());
    showPicture();
    img2Change();
}

// Brings caption, link and tooltip in line with the picture just shown. Without it, a click would
// open the address of the previous advertisement.
void TNotices::img2Change()
{
    if (index_ < 0 || index_ >= AksRecords.size())
        return;
    const AksRecord& r = AksRecords.at(index_);
    RzURLLabel1->setText(r.AName);
    link_ = r.ALink;
    img2->setToolTip(r.AName);
}

void TNotices::img2DblClick()
{
    // Only a web address goes to the browser; anything else is not opened.
    if (const QUrl url = net::AdvertisementWebAddress(link_); url.isValid())
        QDesktopServices::openUrl(url);
}

// Notice operations ------------------------------------------------------------------------

QStringList TNotices::ActionNames()
{
    return {kActShowSanad, kActPCheqe, kActDCheqe, kActInFlow, kActMinMax, kActNotLiquid, kActGhest, kActLoan,
            kActCommitment, kActTelephone, kActTaxSend, kActGuysBill, kActPersonnelBill, kActWebFactor};
}

// Registers the notice actions with the dispatcher, hidden and in their own category. The lambdas
// capture this and read its members when a step runs, not now, so one registration serves every
// later day count, number or code.
void TNotices::addActions()
{
    auto def = [](const QString& name, const char* right, const char* form) {
        TActionDef a;
        a.name = name;
        a.category = QStringLiteral("Notices");
        a.hidden = true;
        // An empty right leaves the action without a right test of its own. Otherwise the right is
        // asked each time the test is called, so it is not frozen at start-up.
        if (*right) {
            const QString r = QString::fromLatin1(right);
            a.right = [r] { return MainActionAllowed(r); };
        }
        a.formClass = QString::fromLatin1(form);
        return a;
    };
    const auto days = [this] { return QVariant(solarDays(days_)); };
    const auto begin = [] { return QVariant(yearBegin()); };

    TActionDef sanad = def(kActShowSanad, "FSanad", "TFSanad");
    sanad.opening = QStringLiteral("ViewVoucher");  // the voucher window's view (ledger/UVoucherOpen.h)
    sanad.steps = {steps::Text("SEdit1", [this] { return QVariant(QString::number(number_)); })};
    sanad.finish = [](QWidget* w) {
        // Enter in the number box loads the voucher, as the user's own Enter would.
        if (QWidget* box = w->findChild<QWidget*>(QStringLiteral("SEdit1"))) {
            // sendEvent delivers at once and does not take ownership, so the event can live on the
            // stack. The box already holds the number by then, put there by the SEdit1 step.
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(box, &enter);
        }
    };
    actions_.Add(sanad);

    TActionDef p = def(kActPCheqe, "F_P_Cheqe", "TFCheqePardakhty");
    p.steps = {steps::Field("TaTarikh", days), steps::Call("dxButton6Click")};
    actions_.Add(p);
    TActionDef d = def(kActDCheqe, "F_D_Cheqe", "TFCheqeDaryaftee");
    d.steps = {steps::Field("RadioGroup1", [] { return QVariant(0); }), steps::Field("TaTarikh", days), steps::Call("dxButton6Click")};
    actions_.Add(d);
    TActionDef inflow = def(kActInFlow, "F_InFlowCsc", "TFInFlowAction");
    inflow.steps = {steps::Call("dxButton6Click")};
    actions_.Add(inflow);

    // Minimum and maximum share one screen: an open one is turned to the list asked for. The
    // menu's right is needed here too.
    TActionDef minMax = def(kActMinMax, "Rep_ViewMinMaxMojodi", "TFMinMaxMojodi");
    // number_ is read when the action runs: ShowKalaLessFromMin sets 0 and ShowKalaMoreThanMax
    // sets 1. ShowSanad uses the same member for a voucher number, so each caller must set it
    // again.
    minMax.custom = [this] { showMinMax(number_ == 1); };
    actions_.Add(minMax);

    TActionDef liquid = def(kActNotLiquid, "F_IVajhFactor.FA_View", "TFVajhFactor");
    liquid.find = TFindKind::NoFind;
    // The period runs from the start of the fiscal year to today. The filter call stands last so
    // that it works on the values set before it.
    liquid.steps = {steps::Field("MAzDate", begin), steps::Field("MTaDate", [] { return QVariant(solarDays(0)); }),
                    steps::Text("AzDate", [] { return QVariant(QString()); }), steps::Text("TaDate", [] { return QVariant(QString()); }),
                    steps::Field("cxRadioButton3", [] { return QVariant(true); }), steps::Call("SB_FilterClick")};
    actions_.Add(liquid);

    TActionDef ghest = def(kActGhest, "", "TFNotPayGhests");
    ghest.find = TFindKind::NoFind;
    ghest.steps = {steps::Field("E_Azdate", begin), steps::Field("E_TaDate", days)};
    actions_.Add(ghest);
    // Copied after the find kind and steps are filled in, so the loan screen gets the same period;
    // only name and form class differ.
    TActionDef loan = ghest;
    loan.name = kActLoan;
    loan.formClass = QStringLiteral("TFNotPayLoan");
    actions_.Add(loan);

    TActionDef commitment = def(kActCommitment, "", "TFFutureCommiment");
    commitment.steps = {steps::Field("E_Azdate", begin), steps::Field("E_TaDate", days), steps::Call("SpeedButton1Click")};
    actions_.Add(commitment);

    TActionDef tel = def(kActTelephone, "F_TelPhone", "TFTelPhone");
    tel.find = TFindKind::NoFind;
    tel.kind = TOpenKind::ModalKept;
    tel.placement = TPlacement::WorkAreaCentre;
    tel.finish = [this](QWidget* w) {
        if (auto* q = w->findChild<db::Query*>(QStringLiteral("Qphone"))) {
            // A macro changes the SQL text itself, so the query is closed, given the birthday
            // condition for days_ and opened again.
            q->Close();
            q->SetMacro(u"Filtering", notices::BirthdayCondition(days_));
            q->Open();
        }
        if (QObject* col = w->findChild<QObject*>(QStringLiteral("Tv_TelFbrDate")))
            col->setProperty("visible", true);
    };
    actions_.Add(tel);

    TActionDef tax = def(kActTaxSend, "", "TFSendFactorToTaxPanel");
    const auto rdate = [this] { return QVariant(DateToFarsiStr(date_)); };
    // Both ends of the range take the same date, so the screen covers the single day given to
    // ShowTaxSend.
    tax.steps = {steps::Text("AzEdit", rdate), steps::Text("TaEdit", rdate), steps::Call("FormInit")};
    actions_.Add(tax);

    TActionDef guys = def(kActGuysBill, "FR_Bill_G", "TFRepSoratHesabGugs");
    guys.steps = {steps::Text("Label2", [this] { return QVariant(code_); }), steps::Text("Label4", [this] { return QVariant(name_); }),
                  steps::Call("SearchOption")};
    actions_.Add(guys);
    TActionDef personnel = def(kActPersonnelBill, "F_Personnel.P_SoratHesabInForm", "TFRepSoratHesabPersonnel");
    personnel.refusal = TRefusal::Operation;
    // The shared steps read code_ and name_ at run time, so they show whichever person was stored
    // last.
    personnel.steps = guys.steps;
    actions_.Add(personnel);

    TActionDef web = def(kActWebFactor, "FV_SendWebFactor", "TFRavuduSend");
    web.oneAtATime = kOneAtATime[1];
    web.steps = {steps::Field("RzSelect", [] { return QVariant(2); })};
    actions_.Add(web);
}

// Every notice opens through here. Parameters must be stored before the call, since the steps read
// them during Execute.
void TNotices::run(const QString& name)
{
    // A notice whose screen is not built does nothing, not even the right test.
    const TActionDef* def = actions_.Find(name);
    if (!def || !TActionDispatcher::Available(*def))
        return;
    actions_.Execute(name);
}

void TNotices::showMinMax(bool maximum)
{
    // The screen's own opening of the menu's action carries the kind, its caption and help;
    // an open window takes the kind asked and is brought to the front.
    TActionDef def = *actions_.Find(kActMinMax);
    // def is a copy, so the registered action keeps its custom handler. That handler leads back to
    // this method and so is cleared before the screen is opened.
    def.custom = nullptr;
    def.opening = maximum ? QStringLiteral("RepMaxMojodi") : QStringLiteral("RepMinMojodi");
    actions_.OpenScreen(def);
}

void TNotices::ShowSanad(int nuSanad)
{
    number_ = nuSanad;
    run(kActShowSanad);
}
void TNotices::ShowPCheqe(int dayAfterToday)
{
    days_ = dayAfterToday;
    run(kActPCheqe);
}
void TNotices::ShowDCheqe(int dayAfterToday)
{
    days_ = dayAfterToday;
    run(kActDCheqe);
}
void TNotices::ShowInFlow(int) { run(kActInFlow); }
void TNotices::ShowKalaLessFromMin()
{
    number_ = 0;
    run(kActMinMax);
}
void TNotices::ShowKalaMoreThanMax()
{
    number_ = 1;
    run(kActMinMax);
}
void TNotices::ShowNotBalanceSanad()
{
    // The same as the menu command.
    run(QStringLiteral("NOtBalancSanad"));
}
void TNotices::ShowNotLiquidFactor() { run(kActNotLiquid); }
void TNotices::ShowNotPayGhest(int dayAfterToday)
{
    days_ = dayAfterToday;
    run(kActGhest);
}
void TNotices::ShowNotPayLoan(int dayAfterToday)
{
    days_ = dayAfterToday;
    run(kActLoan);
}
void TNotices::ShowFutureCommiment(int days)
{
    days_ = days;
    run(kActCommitment);
}
void TNotices::ShowTelephone(int days)
{
    days_ = days;
    run(kActTelephone);
}
void TNotices::ShowTaxSend(const QDate& rdate)
{
    date_ = rdate;
    run(kActTaxSend);
}
void TNotices::ViewGuysBill(const QString& guyCode, const QString& guyName)
{
    // Without a code there is no account to show, and the stored code and name stay untouched.
    if (guyCode.isEmpty())
        return;
    code_ = guyCode;
    name_ = guyName;
    run(kActGuysBill);
}
void TNotices::ViewPersonnelBill(const QString& perCode, const QString& perName)
{
    code_ = perCode;
    name_ = perName;
    run(kActPersonnelBill);
}

// Shows one reminder in a modal dialog and, if the user accepts with the postpone choice, inserts
// a later copy of it. Closing the dialog any other way changes nothing and leaves the reminder
// timer alone.
void TNotices::ViewReminder(int taskId)
{
    db::Connection* c = company_ ? company_() : nullptr;
    // The unique_ptr deletes the form on every return path; a QWidget deleted this way also leaves
    // its parent. A form that is missing or not a QDialog makes the cast null, and the method
    // ends.
    std::unique_ptr<QWidget> form(CreateRegisteredForm(QStringLiteral("TF_ViewReminder"), actions_.Owner()));
    auto* dialog = qobject_cast<QDialog*>(form.get());
    if (!dialog || !c || !c->Connected())
        return;
    db::Query q(c);
    q.SetSQL(QStringLiteral("SELECT TR_Desc, TR_Detail, TR_Time FROM dbo.TaskRemider WHERE RowId = :TaskId"));
    BindParams(q, {{"TaskId", qint64(taskId)}});
    q.Open();
    // If the row is gone, the dialog still opens, with its fields as the form made them.
    if (!q.IsEmpty()) {
        const auto text = [&](const char* child, const char16_t* field) {
            ApplyScreenStep(dialog, steps::Text(child, [&] { return QVariant(q.FieldByName(field).AsString()); }));
        };
        text("desc", u"TR_Desc");
        text("cxMemo1", u"TR_Detail");
        text("cxTextEdit1", u"TR_Time");
    }
    ui::CentreOnMainWindow(*dialog);
    if (ui::ExecModal(*dialog) != QDialog::Accepted)
        return;
    const auto* snooze = dialog->findChild<QAbstractButton*>(QStringLiteral("RzRadioButton2"));
    const auto* minutes = dialog->findChild<QLineEdit*>(QStringLiteral("E_Count"));
    if (snooze && snooze->isChecked() && minutes) {
        // The reminders fire by the program's clock, and so the copy is timed by it.
        const QDateTime at = sys::Clock::Now().addSecs(60 * qint64(minutes->text().trimmed().toInt()));
        // The copy takes its values from the row itself, so nothing is inserted if that row no
        // longer exists. Day and time both come from at, which carries over midnight: 23:50 plus
        // 15 minutes gives the next day and 00:05. Text that is not a number counts as 0 minutes.
        db::Query ins(c);
        ins.SetSQL(QStringLiteral(
            "INSERT INTO dbo.TaskRemider (UserCode, TR_Desc, TR_Status, TR_BeginDate, TR_DueDate, TR_Time) "
            "SELECT UserCode, TR_Desc, TR_Status, :Day, :Day, :Time FROM dbo.TaskRemider WHERE RowId = :TaskId"));
        BindParams(ins, {{"Day", at.date()},
                         {"Time", at.toString(QStringLiteral("HH:mm"))},
                         {"TaskId", qint64(taskId)}});
        ins.ExecSQL();
    }
    if (!FDM2)
        return;
    TAssistants& a = FDM2->Assistants();
    // Runs after the insert, so a postponed copy is already in the table when the list is
    // refreshed. The timer is started again only if a task exists and the company has reminders
    // switched on.
    a.MSQReminderRefresh();
    if (a.ExistsTask() && CompanyOptions().TaskReminderIsActive)
        a.TaskShowTimer->Start();
}

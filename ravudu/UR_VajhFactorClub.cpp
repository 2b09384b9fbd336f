// The payment form's two customer-club tabs: a deduction from a card on the card reader
// ("کسر از کارت") and a discount bought with the party's loyalty points ("تبدیل امتیاز به
// تخفیف").

#include "core/UCard.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UOperationChain.h"
#include "core/USession.h"
#include "core/USms.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "ravudu/UR_VajhFactor.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kClubWho = QStringLiteral("FR_VajhFactor");

// The points box: Up and Down step by the scheme's points through the form's rule, and it
// takes no key but Up, Down, Delete, Backspace, Tab, Enter and the numeric pad's "+".
class TPointsBox : public QSpinBox {
public:
    TPointsBox(TFR_VajhFactor* form, QWidget* parent) : QSpinBox(parent), form_(form) {}
    // Qt calls stepBy for the Up and Down keys, the arrow buttons and the mouse wheel, so this one
    // override sends all of them through PointsStep instead of adding singleStep to the value.
    void stepBy(int steps) override { form_->PointsStep(steps); }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        const int k = e->key();
        // The pad's plus has to be tested before the filter at the end, which would drop it. It
        // acts as the B_UsePoints button does.
        if (k == Qt::Key_Plus && (e->modifiers() & Qt::KeypadModifier)) {
            form_->UsePoints();
            return;
        }
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Commits the typed text to the value first, because ValidatePoints reads value(), not
            // the text.
            interpretText();
            form_->ValidatePoints();
            form_->B_UsePoints->setFocus();
            return;
        }
        // Digits count only with the keypad modifier, so those of the main row are dropped along
        // with the other keys not listed. A dropped key is swallowed here and does not travel on
        // to the form.
        if (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Delete || k == Qt::Key_Backspace || k == Qt::Key_Tab
            || (k >= Qt::Key_0 && k <= Qt::Key_9 && (e->modifiers() & Qt::KeypadModifier)))
            QSpinBox::keyPressEvent(e);
    }

private:
    // Borrowed, not owned. The box calls it on steps and keys, so the form must live as long as
    // the box does.
    TFR_VajhFactor* form_;
};

} // namespace

// Builds the card tab in its idle state: no card number, a zero balance, the deduction panel
// disabled and the progress panel hidden. Identify brings it to life and Deduct works from what
// Identify left in the boxes and fields.
void TFR_VajhFactor::buildCardTab()
{
    auto* lay = new QVBoxLayout(TabCard);
    auto* idRow = new QHBoxLayout;
    Cx_SNCard = ui::Named(new QLineEdit(TabCard), "Cx_SNCard");
    // Read-only because Identify fills it from the card reader. Deduct later compares this text
    // with the card in the reader.
    Cx_SNCard->setReadOnly(true);
    Cx_SNCard->setLayoutDirection(Qt::LeftToRight);
    L_CardKind = ui::Named(new QLabel(TabCard), "L_CardKind");
    L_CardMande = ui::Named(new QLabel(QStringLiteral("0"), TabCard), "L_CardMande");
    B_Identify = ui::Named(new QPushButton(QStringLiteral("شناسايي کارت"), TabCard), "B_Identify");
    idRow->addWidget(new QLabel(QStringLiteral("شماره کارت:"), TabCard));
    idRow->addWidget(Cx_SNCard);
    idRow->addWidget(new QLabel(QStringLiteral("نوع کارت:"), TabCard));
    idRow->addWidget(L_CardKind);
    idRow->addWidget(new QLabel(QStringLiteral("مانده اعتبار:"), TabCard));
    idRow->addWidget(L_CardMande);
    idRow->addWidget(B_Identify);
    idRow->addStretch(1);
    lay->addLayout(idRow);
    PDeduct = ui::Named(new QWidget(TabCard), "PDeduct");
    auto* dr = new QHBoxLayout(PDeduct);
    dr->setContentsMargins(0, 0, 0, 0);
    Cx_CValue = ui::Named(new ui::CurrencyEdit(PDeduct), "Cx_CValue");
    Cx_CValue->SetDecimals(0);
    Cx_CValue->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    Cx_PassUser = ui::Named(new QLineEdit(PDeduct), "Cx_PassUser");
    Cx_PassUser->setEchoMode(QLineEdit::Password);
    Cx_PassUser->setMaxLength(20);
    B_Deduct = ui::Named(new QPushButton(QStringLiteral("کسر از کارت"), PDeduct), "B_Deduct");
    Cx_SumCredit = ui::Named(new ui::CurrencyEdit(PDeduct), "Cx_SumCredit");
    Cx_SumCredit->SetDecimals(0);
    Cx_SumCredit->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    Cx_SumCredit->setReadOnly(true);
    dr->addWidget(new QLabel(QStringLiteral("مبلغ :"), PDeduct));
    dr->addWidget(Cx_CValue);
    dr->addWidget(new QLabel(QStringLiteral("رمز :"), PDeduct));
    dr->addWidget(Cx_PassUser);
    dr->addWidget(B_Deduct);
    dr->addWidget(new QLabel(QStringLiteral("مبلغ کل کسر شده از کارت:"), PDeduct));
    dr->addWidget(Cx_SumCredit);
    dr->addStretch(1);
    // Stays disabled until Identify has read a card kind other than SCK_None.
    PDeduct->setEnabled(false);
    lay->addWidget(PDeduct);
    PProgress = ui::Named(new QWidget(TabCard), "PProgress");
    auto* pl = new QVBoxLayout(PProgress);
    Progress = new QProgressBar(PProgress);
    // Matches the loop in Identify, which counts to 1000 by hundreds; change the two together.
    Progress->setRange(0, 1000);
    Progress->setFormat(QStringLiteral("اطلاعات کارت در حال بروزرسانی می باشد "));
    pl->addWidget(Progress);
    PProgress->hide();
    lay->addWidget(PProgress);
    lay->addStretch(1);
    // In a dialog an auto-default button is pressed by Enter from another field. Switching this
    // off keeps Enter in the amount or password box from starting a card action by itself.
    for (QPushButton* b : {B_Identify, B_Deduct})
        b->setAutoDefault(false);
    connect(B_Identify, &QPushButton::clicked, this, &TFR_VajhFactor::Identify);
    connect(B_Deduct, &QPushButton::clicked, this, &TFR_VajhFactor::Deduct);
    Cx_CValue->installEventFilter(this);
    Cx_PassUser->installEventFilter(this);
    // textChanged also fires when code sets the text, unlike textEdited. The box is read-only, so
    // changes by code are the ones that matter here.
    connect(Cx_SumCredit, &QLineEdit::textChanged, this, [this] { recalcRemainder(); });
}

// Builds the points tab with nothing to spend. preparePoints later supplies the scheme, the limit
// and the party's name, and UsePoints or NoPoints writes the discount box.
void TFR_VajhFactor::buildPointsTab()
{
    auto* lay = new QVBoxLayout(TabPoints);
    auto* f = new QFormLayout;
    f->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    f->setVerticalSpacing(4);
    L_PointGuy = ui::Named(new QLabel(TabPoints), "L_PointGuy");
    L_PointScore = ui::Named(new QLabel(QStringLiteral("0"), TabPoints), "L_PointScore");
    Sp_Points = ui::Named(new TPointsBox(this, TabPoints), "Sp_Points");
    // A range of 0 to 0 pins the box at zero until preparePoints has found how many points may be
    // used.
    Sp_Points->setRange(0, 0);
    Sp_Points->setMaximumWidth(120);
    for (QLabel* l : {L_PointScore})
        l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    L_PointValue = ui::Named(new QLabel(QStringLiteral("0"), TabPoints), "L_PointValue");
    L_PointScore->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto* valueRow = new QHBoxLayout;
    valueRow->setSpacing(8);
    valueRow->addWidget(L_PointValue);
    valueRow->addWidget(new QLabel(QStringLiteral("تخفیف "), TabPoints));
    valueRow->addStretch(1);
    f->addRow(QStringLiteral("نام مشتری : "), L_PointGuy);
    f->addRow(QStringLiteral("تعداد امتیاز : "), L_PointScore);
    f->addRow(QStringLiteral("استفاده از :"), Sp_Points);
    f->addRow(QStringLiteral("امتیاز برابر است با مبلغ "), valueRow);
    lay->addLayout(f);
    auto* br = new QHBoxLayout;
    B_UsePoints = ui::Named(new QPushButton(QStringLiteral("استفاده از امتیاز"), TabPoints), "B_UsePoints");
    B_NoPoints = ui::Named(new QPushButton(QStringLiteral("عدم استفاده از امتیاز"), TabPoints), "B_NoPoints");
    for (QPushButton* b : {B_UsePoints, B_NoPoints}) {
        b->setAutoDefault(false);
        br->addWidget(b);
    }
    br->addStretch(1);
    lay->addLayout(br);
    L_PointScheme = ui::Named(new QLabel(TabPoints), "L_PointScheme");
    lay->addWidget(L_PointScheme);
    auto* sr = new QHBoxLayout;
    edtSumOfPointDiscount = ui::Named(new ui::CurrencyEdit(TabPoints), "edtSumOfPointDiscount");
    edtSumOfPointDiscount->SetDecimals(0);
    edtSumOfPointDiscount->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    edtSumOfPointDiscount->setReadOnly(true);
    // Set before textChanged is connected below, so this first zero does not call recalcRemainder
    // while the tab is still being built.
    edtSumOfPointDiscount->SetValue(Currency());
    sr->addWidget(new QLabel(QStringLiteral("تخفیف محاسبه شده در فاکتور (بابت امتیاز) "), TabPoints));
    sr->addWidget(edtSumOfPointDiscount);
    sr->addStretch(1);
    lay->addLayout(sr);
    lay->addStretch(1);
    connect(B_UsePoints, &QPushButton::clicked, this, &TFR_VajhFactor::UsePoints);
    connect(B_NoPoints, &QPushButton::clicked, this, &TFR_VajhFactor::NoPoints);
    // A preview only; the discount is not taken until UsePoints. The integer division counts whole
    // blocks: with 100 points worth 5,000, a value of 250 gives 2 blocks and shows 10,000. The
    // test for a positive scheme also prevents a division by zero before one is loaded.
    connect(Sp_Points, &QSpinBox::valueChanged, this, [this](int v) {
        L_PointValue->setText(CurrToGroupedStr(ScoreToDis_RequirePoint > 0 ? ScoreToDis_GainedCredit * (v / ScoreToDis_RequirePoint)
                                                                           : Currency()));
    });
    connect(edtSumOfPointDiscount, &QLineEdit::textChanged, this, [this] { recalcRemainder(); });
}

// ---- Identify

void TFR_VajhFactor::Identify()
{
    // Zeroed before the reader or the database is asked, so an early return leaves no balance of a
    // former card behind. Deduct then refuses any amount, since zero is below it.
    MandeOFCard = Currency();
    L_CardMande->setText(QStringLiteral("0"));
    // Without a reader object the number is empty, and the method ends just below with nothing
    // looked up.
    Cx_SNCard->setText(FDM1->MyCreditCard ? FDM1->MyCreditCard->GetCardID().trimmed() : QString());
    const QString serial = Cx_SNCard->text();
    if (serial.isEmpty())
        return;
    QString owner, status, expiry;
    Currency value;
    // The lambda returns no value, so this flag tells whether a row was found. An unknown card
    // skips the owner question, keeps an empty status and ends in the branch for statuses other
    // than A.
    bool found = false;
    if (!TryDatabase(kClubWho, {}, [&] {
            db::Query q(&FDM1->MSConnection1);
            q.SetSQL(QStringLiteral("SELECT CardType, GuyCode, LastStatus, LastValue, ExpShDate FROM dbo.GCard WHERE CardSn = :Sn"));
            q.ParamByName(u"Sn").SetAsString(serial);
            q.Open();
            if (q.IsEmpty())
                return;
            found = true;
            SCardPayType = q.FieldByName(u"CardType").AsString().trimmed();
            owner = q.FieldByName(u"GuyCode").AsString().trimmed();
            status = q.FieldByName(u"LastStatus").AsString().trimmed();
            value = q.FieldByName(u"LastValue").AsCurrency();
            expiry = q.FieldByName(u"ExpShDate").AsString().trimmed();
        }))
        return;
    // The question comes up only for a known card whose owner differs from the party on the form.
    // Any answer but Yes drops the card number, and the balance is still zero at this point.
    if (found && owner != FR_GuyCode.trimmed()
        && AskMsg(kMsgRVFCardOtherOwner, mtWarning, {mbYes, mbNo}) != mrYes) {
        Cx_SNCard->clear();
        return;
    }
    // Set ahead of the status tests. In the refusals for B and D it is the emptied card number
    // that stops a deduction, because Deduct without a number runs Identify and returns.
    MandeOFCard = value;
    if (status == u"B") {
        ShowMsg(kMsgCardCancelled);
        Cx_SNCard->clear();
        return;
    }
    if (status == u"D") {
        ShowMsg(kMsgCardDeactivated);
        Cx_SNCard->clear();
        return;
    }
    // Catches the remaining statuses, a missing row among them, and ends without a message.
    if (status != u"A") {
        Cx_SNCard->clear();
        MandeOFCard = Currency();
        return;
    }
    // The Solar texts sort as dates: the expiry day itself is still valid.
    if (DateToFarsiStr(sys::Clock::Today()) > expiry) {
        // A card with no expiry text ends here too, since any non-empty text compares greater than
        // an empty one.
        ShowMsg(kMsgCardExpired);
        return;
    }
    // Two levels of result: an empty optional leaves the kind, the label and the panel untouched,
    // while SCK_None blanks the label and the shown balance. The kind stored here decides in
    // Deduct which account is looked up.
    if (const auto kind = ReadCardKind()) {
        if (*kind != SCK_None) {
            SCardType = *kind;
            // For a credit card the CardType column splits the caption: N is a purchase card,
            // anything else plain credit. A kind that is neither credit nor gift is captioned as a
            // club card.
            L_CardKind->setText(SCardType == SCK_Credit ? (SCardPayType == u"N" ? QStringLiteral("کارت خرید") : QStringLiteral("اعتباري"))
                                : SCardType == SCK_Gift ? QStringLiteral("هديه")
                                                        : QStringLiteral("باشگاه مشتري"));
            // Only the label is rounded; MandeOFCard keeps the exact value that Deduct compares
            // with the amount.
            L_CardMande->setText(CurrToGroupedStr(MandeOFCard.RoundedToRial()));
            PDeduct->setEnabled(true);
            Cx_CValue->setFocus();
        } else {
            L_CardKind->clear();
            L_CardMande->setText(QStringLiteral("0"));
        }
        Cx_SumCredit->setEnabled(false);
        Cx_SumCredit->setReadOnly(true);
    }
    PProgress->show();
    for (int i = 0; i <= 1000; i += 100) {
        // repaint draws at once. A plain update would wait for the event loop, which does not run
        // between the steps, and the bar would not be seen to move.
        Progress->setValue(i);
        Progress->repaint();
    }
    PProgress->hide();
}

// ---- Deduct

void TFR_VajhFactor::Deduct()
{
    // Nothing is written until the amount, balance, reader, date, card number, open transactions,
    // password, card in the reader and account have all passed, in that order. An amount that
    // cannot be read counts as zero and is refused like an empty box.
    const Currency amount = Cx_CValue->TryValue().value_or(Currency());
    if (amount <= Currency()) {
        ShowMsg(kMsgCardNoAmount);
        Cx_CValue->setFocus();
        return;
    }
    // Compares with the balance last read by Identify or by an earlier deduction. The whole
    // balance may be spent: 500 from a balance of 500 passes.
    if (MandeOFCard < amount) {
        ShowMsg(kMsgCardShort);
        return;
    }
    // The reader is used through this pointer further down, so a missing one has to end the method
    // here.
    if (!FDM1->MyCreditCard)
        return;
    // Now in RAVUDU; in QXPOS the server's present date and time, not the date read at
    // start-up (a program left open past midnight would date the transaction on the day
    // before).
    QDateTime date = sys::Clock::Now();
    if (!IsRavudu() && !TryDatabase(kClubWho, {}, [&] {
            date = FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT localtimestamp(0)"), {}).toDateTime();
        }))
        return;
    const QString serial = Cx_SNCard->text().trimmed();
    // With no card identified yet, this press only identifies it. The user then sees the owner
    // check and the balance and must press again to deduct.
    if (serial.isEmpty()) {
        Identify();
        return;
    }
    // Any row from GCardNotCommitRec for this card blocks a new deduction. A failed query returns
    // as well, so going on requires an answer from the database.
    bool pending = false;
    if (!TryDatabase(kClubWho, {}, [&] {
            pending = FDM1->MSConnection1
                          .ExecuteValue(QStringLiteral("SELECT EXISTS (SELECT 1 FROM dbo.GCardNotCommitRec($1, NULL, NULL))"),
                                        {serial})
                          .toBool();
        }))
        return;
    if (pending) {
        ShowMsg(kMsgCardNotCommitted);
        return;
    }
    // The amount stays in its box; only the password has to be typed again.
    if (!CardPinMatches(Cx_PassUser->text())) {
        ShowMsg(kMsgCardBadPin);
        Cx_PassUser->setFocus();
        return;
    }
    // The reader is asked again because the card may have been swapped since Identify. The
    // balance, kind and number held by the form belong to the first card, and the deduction must
    // not reach another.
    if (FDM1->MyCreditCard->GetCardID().trimmed() != serial) {
        ShowMsg(kMsgRVFCardChanged);
        return;
    }
    // The line's account before any transaction: the customer's card is never debited
    // without the line that says so.
    QString account;
    if (SCardType == SCK_Credit) {
        QString owner;
        // The result of TryDatabase is not tested: a failed query leaves the owner empty, which
        // gives the same refusal as a card without an owner.
        TryDatabase(kClubWho, {}, [&] {
            owner = FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT GuyCode FROM dbo.GCard WHERE CardSn = $1"), {serial})
                        .toString()
                        .trimmed();
        });
        if (!owner.isEmpty())
            account = CardLineAccount(serial, false, kClubWho);
        if (account.isEmpty()) {
            ShowMsg(kMsgRVFCardNoOwner);
            ShowMsg(kMsgCardNoAccount);
            return;
        }
    } else if (SCardType == SCK_Gift) {
        // A gift card needs no owner lookup here; the true argument asks CardLineAccount for the
        // gift case.
        account = CardLineAccount(serial, true, kClubWho);
        if (account.isEmpty()) {
            ShowMsg(kMsgRVFGiftNoAccount);
            return;
        }
    } else {
        // A club card (or one whose kind was not read) takes no money line account.
        ShowMsg(kMsgCardNoAccount);
        return;
    }
    // The debit goes to the account found from the card and the credit to the party's account.
    // FR_TmpVajhID ties the result to the payment being entered on this form.
    const QList<TOpResult> done = RunCardDeduction({.serial = serial,
                                                    .user = Session().UserFamily,
                                                    .date = date,
                                                    .amount = amount,
                                                    .actionDesc = QStringLiteral("برداشت از کارت در هنگام خريد خرده فروشي"),
                                                    .tmpVajhID = FR_TmpVajhID,
                                                    .creditAccount = FR_BestanCodeTarafHesab,
                                                    .debitAccount = account,
                                                    .gift = SCardType == SCK_Gift},
                                                   kClubWho);
    // On failure the method stops with the amount, the password and the shown balance as they
    // were. The first result is read only after this test.
    if (!ChainDone(done, 2))
        return;
    // Kept because the receipt and the text message below both refer to the transaction by this
    // number.
    CardTAction = done.first().out.Text(u"TA_NU");
    // Reads the balance back instead of subtracting the amount, so the next deduction is measured
    // against what the database holds. If the read fails, the old figure stays and the remaining
    // steps still run.
    TryDatabase(kClubWho, {}, [&] {
        db::Query q(&FDM1->MSConnection1);
        q.SetSQL(QStringLiteral("SELECT CardType, GuyCode, LastStatus, LastValue FROM dbo.GCard WHERE CardSn = :CardSn"));
        q.ParamByName(u"CardSn").SetAsString(serial);
        q.Open();
        if (!q.IsEmpty()) {
            SCardPayType = q.FieldByName(u"CardType").AsString().trimmed();
            MandeOFCard = q.FieldByName(u"LastValue").AsCurrency();
            L_CardMande->setText(CurrToGroupedStr(MandeOFCard.RoundedToRial()));
        }
    });
    // Emptied so that a further deduction asks for the password again.
    Cx_PassUser->clear();
    Cx_CValue->SetValue(Currency());
    refreshHeader();
    // Printing and sending depend on separate company options and come last, after the number is
    // known and the form has been brought up to date.
    if (CompanyOptions().DoRepGActionFraction)
        PrintCardDeduction(CardTAction);
    if (CompanyOptions().GCard_FractionAutoSend)
        SendAutoSmsStore({.kind = 4, .partyCode = FR_GuyCode.trimmed(), .number = CardTAction});
}

// ---- Points

void TFR_VajhFactor::preparePoints()
{
    // The tab needs both an active OU row of type 4 and a current scheme; lacking either, ready
    // stays false and the tab is not shown from here. After that the program in use decides:
    // RAVUDU offers the party's score, the other restores points already used on the invoice.
    bool ready = false;
    TryDatabase(kClubWho, {}, [&] {
        if (!FDM1->MSConnection1
                 .ExecuteValue(QStringLiteral("SELECT EXISTS (SELECT 1 FROM dbo.OU WHERE OU_Use_Type = 4 AND OU_IsActive)"), {})
                 .toBool())
            return;
        db::Query q(&FDM1->MSConnection1);
        // Both ends of the validity period count, and the lowest NP_ID wins when several schemes
        // are current.
        q.SetSQL(QStringLiteral("SELECT NP_ID, RequirePoint, GainedCredit FROM dbo.Lu_NPointH WHERE NP_Kind = 'DI' "
                                "AND NP_IsActive AND RequirePoint > 0 AND GainedCredit > 0 "
                                "AND localtimestamp BETWEEN NP_AzDate AND NP_TaDate ORDER BY NP_ID LIMIT 1"));
        q.Open();
        if (q.IsEmpty())
            return;
        ready = true;
        ScoreToDis_NPointID = q.FieldByName(u"NP_ID").AsInteger();
        ScoreToDis_RequirePoint = int(q.FieldByName(u"RequirePoint").AsFloat());
        ScoreToDis_GainedCredit = q.FieldByName(u"GainedCredit").AsCurrency();
    });
    // The second test is not idle: the SQL admits a requirement of 0.5, but the cast to int makes
    // it 0, and the code below divides by it.
    if (!ready || ScoreToDis_RequirePoint <= 0)
        return;
    L_PointScheme->setText(QStringLiteral("طرح تبدیل %1 امتیاز به  %2  ریال تخفیف فعال است.")
                               .arg(ScoreToDis_RequirePoint)
                               .arg(CurrToGroupedStr(ScoreToDis_GainedCredit.RoundedToRial())));
    Sp_Points->setSingleStep(ScoreToDis_RequirePoint);
    // Page 2 is the points tab. The whole tab control is shown too, as a visible tab in a hidden
    // control would not appear.
    auto showTab = [this] {
        Pages->setTabVisible(2, true);
        Pages->setVisible(true);
        Pages->setCurrentIndex(2);
    };
    bool earlier = false;
    int used = 0;
    Currency usedPrice;
    // Outside RAVUDU, looks for a points discount already stored for this invoice; the lowest
    // RowID is taken if there are more.
    if (!IsRavudu())
        TryDatabase(kClubWho, {}, [&] {
            db::Query q(&FDM1->MSConnection1);
            q.SetSQL(QStringLiteral("SELECT t.SUsedPoint, t.OU_Price FROM dbo.TmpFOU t JOIN dbo.OU o ON o.OU_Id = t.OU_Id "
                                    "WHERE t.H_Id = :ID AND o.OU_Use_Type = 4 ORDER BY t.RowID LIMIT 1"));
            q.ParamByName(u"ID").SetAsInteger(FR_TmpHFID);
            q.Open();
            if (q.IsEmpty())
                return;
            earlier = true;
            used = int(q.FieldByName(u"SUsedPoint").AsFloat());
            usedPrice = q.FieldByName(u"OU_Price").AsCurrency();
        });
    if (earlier) {
        showTab();
        pointsMax_ = used;
        Sp_Points->setRange(0, used);
        {
            // Blocks valueChanged, so the preview label is not recalculated. The discount box
            // below takes the stored price, which may differ from what the present scheme would
            // give.
            const QSignalBlocker quiet(Sp_Points);
            Sp_Points->setValue(used);
        }
        L_PointScore->setText(QString::number(used));
        ScoreToDis_UsedPoints = used;
        edtSumOfPointDiscount->SetValue(usedPrice);
    }
    QString name;
    int score = 0;
    bool found = false;
    TryDatabase(kClubWho, {}, [&] {
        db::Query q(&FDM1->MSConnection1);
        q.SetSQL(QStringLiteral("SELECT Guy_Code, Print_Title, G_Name, LoyaltyScore FROM dbo.Guys WHERE Guy_Code = :GCode"));
        q.ParamByName(u"GCode").SetAsString(FR_GuyCode.trimmed());
        q.Open();
        if (q.IsEmpty())
            return;
        found = true;
        // Only a NULL title falls back to G_Name; an empty one is used as it is.
        name = q.FieldByName(u"Print_Title").IsNull() ? q.FieldByName(u"G_Name").AsString()
                                                        : q.FieldByName(u"Print_Title").AsString();
        score = q.FieldByName(u"LoyaltyScore").IsNull() ? 0 : int(q.FieldByName(u"LoyaltyScore").AsFloat());
    });
    if (!found)
        return;
    if (!IsRavudu()) {
        if (!earlier)
            return;
        L_PointGuy->setText(name);
        // pointsMax_ already holds the points used earlier, so the limit becomes those plus the
        // score on record: 200 used and a score of 350 allow 550.
        pointsMax_ += score;
        Sp_Points->setMaximum(pointsMax_);
        return;
    }
    // A party without points gets no points tab from this method.
    if (score <= 0)
        return;
    showTab();
    L_PointGuy->setText(name);
    pointsMax_ = score;
    Sp_Points->setRange(0, score);
    Sp_Points->setValue(0);
    L_PointScore->setText(QString::number(score));
}

// Only the sign of steps matters, so a fast turn of the wheel still moves one block per call. With
// blocks of 100 and a score of 350, Up goes 100, 200, 300 and then stops, as 400 exceeds the
// score.
void TFR_VajhFactor::PointsStep(int steps)
{
    const int step = ScoreToDis_RequirePoint;
    if (step <= 0)
        return;
    const int v = Sp_Points->value();
    const int score = L_PointScore->text().toInt();
    if (steps > 0) {
        // The result is cut down to a whole block: Up from a typed 250 gives 350, which is within
        // a score of 350 and becomes 300.
        int n = v + step;
        if (n < 0)
            n = 0;
        else if (n > score)
            return;
        else
            n = n / step * step;
        Sp_Points->setValue(n);
    } else if (steps < 0) {
        // Down from 50 would be negative and goes to 0; from 300 it goes to 200. A value between
        // blocks, such as 250, stays until ValidatePoints brings it down.
        const int n = v - step;
        if (n < 0)
            Sp_Points->setValue(0);
        else if (n % step == 0)
            Sp_Points->setValue(n);
    }
}

// Brings a typed number down to a whole block, for example 250 to 200 with blocks of 100. The
// message comes first, while the box still shows what was typed.
void TFR_VajhFactor::ValidatePoints()
{
    const int step = ScoreToDis_RequirePoint;
    if (step <= 0)
        return;
    const int v = Sp_Points->value();
    if (v % step != 0) {
        ShowMsg(kMsgRVFPointsStep);
        Sp_Points->setValue(v / step * step);
    }
}

// Takes over the discount for the whole blocks chosen. With less than one block the discount is
// zero and an amount taken earlier stays; NoPoints is what sets it back to zero.
void TFR_VajhFactor::UsePoints()
{
    if (ScoreToDis_RequirePoint <= 0)
        return;
    const int v = Sp_Points->value();
    const Currency discount = ScoreToDis_GainedCredit * (v / ScoreToDis_RequirePoint);
    if (discount > Currency()) {
        edtSumOfPointDiscount->SetValue(discount);
        ScoreToDis_UsedPoints = v;
    }
}

// The change of text also runs recalcRemainder, through the connection made in buildPointsTab.
void TFR_VajhFactor::NoPoints() { edtSumOfPointDiscount->SetValue(Currency()); }

// The invoice form's views of its party and its goods: the party from the opening screen,
// the running balance, the profit view, the party summary (N7), the guarantor (N8), the
// due-date averaging of the goods (N9), the stock of a goods line and the reminder balloon.

#include "invoices/UFactor.h"
#include "invoices/UInvoiceMoney.h"
#include "invoices/UFactorGuarantor.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM2.h"
#include "core/UTarafHesab.h"
#include "core/UDueDateAveraging.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UPhoneBookPeer.h"
#include "core/URecord.h"
#include "core/UScreenOpener.h"
#include "core/UStatusPopup.h"
#include "core/UTextUtils.h"
#include "invoices/UInvoiceLines.h"
#include "invoices/UInvoiceProfit.h"
#include "parties/UParties.h"
#include "parties/URepGuys.h"
#include "platform/db/Field.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <memory>
#include <utility>

void TFFactor::buildPartyCommands()
{
    N8 = PM_More->addAction(QStringLiteral("مشاهده مشخصات ضامن طرف فاکتور"));
    N8->setObjectName(QStringLiteral("N8"));
    connect(N8, &QAction::triggered, this, [this] { ShowGuarantor(); });
    N7 = PM_More->addAction(QStringLiteral("مشاهده خلاصه صورتحساب طرف فاکتور"));
    N7->setObjectName(QStringLiteral("N7"));
    connect(N7, &QAction::triggered, this, [this] { ShowPartySummary(); });
    N9 = PM_More->addAction(QStringLiteral("  راس گيري کالاها "));
    N9->setObjectName(QStringLiteral("N9"));
    N9->setVisible(Installation().BusinessKind != 0);
    connect(N9, &QAction::triggered, this, [this] { ShowFactorPurchasep(); });
}

void TFFactor::FillTarafFromProperty()
{
    CodeTarafHesabType = CT_Type::Ct_GuyCode;
    GetGuyCodeFromAccCode(PropertyFactor.G_AccCode);
    if (GuyCodeTarafHesab.trimmed().isEmpty())
        GuyCodeTarafHesab = PropertyFactor.G_Code;
    NameTarafHesab = PropertyFactor.G_Name;
    Label12->setText(NameTarafHesab);
    Label19->setText(PropertyFactor.G_Tel);
    cxTextEdit3->setText(PropertyFactor.G_Add);
    if (!PropertyFactor.VO_VisitorCode.trimmed().isEmpty())
        VisitorCode = PropertyFactor.VO_VisitorCode.trimmed();
    Label23->setText(PartyCreditText(PropertyFactor.G_Credit));
    setPartyBalance(PropertyFactor.G_Mandeh, PropertyFactor.G_TashKhis);
    N7->setEnabled(true);
    DescGuy = PropertyFactor.G_Desc.trimmed();
    showPartyFace(!DescGuy.isEmpty());
}

void TFFactor::setPartyBalance(Currency amount, const QString& mark)
{
    PrevMandeh = amount;
    Tashkhis->setText(mark);
    L_SH_MANDE->setText(CurrToGroupedStr(amount));
    CalcRunningBalance();
}

void TFFactor::CalcRunningBalance()
{
    const Currency payable = MsTmpHFactor.Active() && !MsTmpHFactor.IsEmpty()
                                 ? MsTmpHFactor.FieldByName(u"Tot_Price").AsCurrency()
                                 : Currency();
    if (kind_ != TInvoiceKind::Sale || GuyCodeTarafHesab.trimmed().isEmpty() || payable == Currency()) {
        // Nothing to carry: no balance of an earlier party or of lines since removed.
        Mandeh = Currency();
        last_Tashkhis.clear();
        return;
    }
    const QString mark = Tashkhis->text().trimmed();
    const Currency previous = mark == kMarkDebtor ? PrevMandeh : mark == kMarkCreditor ? Currency() - PrevMandeh : Currency();
    const Currency final = payable + previous;
    if (final > Currency()) {
        Mandeh = final;
        last_Tashkhis = kMarkDebtor;
    } else if (final < Currency()) {
        Mandeh = Currency() - final;
        last_Tashkhis = kMarkCreditor;
    } else {
        Mandeh = Currency();
        last_Tashkhis = QStringLiteral(" ");
    }
}

void TFFactor::CalcFactorProfit()
{
    if (kind_ != TInvoiceKind::Sale)
        return;
    // The header holds the discount of the lines and of the invoice apart; the lines' profit
    // already counts their own.
    const bool row = MsTmpHFactor.Active() && !MsTmpHFactor.IsEmpty();
    FProfit = row ? MsTmpHFactor.FieldByName(u"Sum_Profit").AsCurrency() : Currency();
    const Currency overall = row ? MsTmpHFactor.FieldByName(u"Tot_Takhfif").AsCurrency() : Currency();
    const Currency lines = row ? MsTmpHFactor.FieldByName(u"Sum_Takhfif").AsCurrency() : Currency();
    Profit = FProfit - (Hazine + overall) + lines;
}

void TFFactor::ShowFactorProfit()
{
    if (kind_ != TInvoiceKind::Sale || !UserAccess.User_CanSeeProfit_InFo)
        return;
    CalcFactorProfit();
    ShowInvoiceProfit(this, {.net = Profit, .gross = FProfit, .balance = Mandeh, .mark = last_Tashkhis});
}

void TFFactor::ShowPartySummary()
{
    if (GuyCodeTarafHesab.trimmed().isEmpty()) {
        ShowMsg(kMsgFactorNoParty);
        dxButton6Click();
        return;
    }
    if (CodeTarafHesabType != CT_Type::Ct_GuyCode) {
        ShowMsg(kMsgFactorOnlyParties);
        return;
    }
    // The status popup on its party page (core/UStatusPopup.h; nothing while treasury/ has
    // not registered it).
    const QString name = Label12->text().trimmed().isEmpty() ? NameTarafHesab : Label12->text();
    ShowPartyStatus(this, {.code = GuyCodeTarafHesab.trimmed(), .name = name, .account = AccCodeTarafHesab.trimmed(),
                           .credit = Label23->text().trimmed()});
}

void TFFactor::ShowFactorPurchasep()
{
    OpenDueDateAveraging(this, GoodsDueDateAveraging(MsTmpDFactor, EdTarikh->text(), objectName()));
}

void TFFactor::ShowLineStock()
{
    if (!HasLines())
        return;
    if (!UserAccess.FR_Anbar) {
        ShowMsg(kScreenRefusal);
        return;
    }
    if (TScreenOpener* o = ScreenOpener())
        o->Run(GoodsStockOpening(MsTmpDFactor.FieldByName(u"K_Code").AsString(), MsTmpDFactor.FieldByName(u"K_Name1").AsString()));
}

void TFFactor::ShowFactorHint(const QString& text, const QString& title, QWidget* anchor)
{
    if (text.trimmed().isEmpty() || !anchor)
        return;
    if (!FactorAssist)
        FactorAssist = new TNoteBalloon(this);
    FactorAssist->setFont(Label12->font());
    FactorAssist->ShowBalloon(title, text, anchor, anchor->rect().bottomLeft());
}

void TFFactor::FreeFactorAssist()
{
    if (FactorAssist)
        delete FactorAssist.data();
}

void TFFactor::ShowGuarantor()
{
    const QString name = Label12->text().trimmed().isEmpty() ? NameTarafHesab : Label12->text();
    TRecord guarantor;
    TryDatabase(objectName(), {}, [&] {
        const db::Result found = FDM1->MSConnection1.Execute(
            QStringLiteral("SELECT GurantName, GurantTel, GurantMobile, GurantAddr, GurantDesc FROM dbo.Guys WHERE Guy_Code = $1"),
            {GuyCodeTarafHesab.trimmed()});
        if (found.rows.isEmpty())
            return;
        int i = 0;
        for (const char* column : {"GurantName", "GurantTel", "GurantMobile", "GurantAddr", "GurantDesc"})
            guarantor.Set(QString::fromLatin1(column), found.rows.first().at(i++).toString());
    });
    ShowFactorGuarantor(this, name, guarantor);
}

void TFFactor::SaveWalkInToPhoneBook()
{
    if (!PhoneBookPeer().prepareNew || !PhoneBookPeer().entries)
        return;
    std::unique_ptr<QDialog> d(qobject_cast<QDialog*>(CreateRegisteredForm(kPhoneBookDialogClass, this)));
    if (!d)
        return;
    PhoneBookPeer().prepareNew(*d, QStringLiteral("ايجاد شخص جديد"),
                               {{QStringLiteral("Name"), E_WalkInName->text()},
                                {QStringLiteral("Mobile"), E_WalkInTel->text()},
                                {QStringLiteral("Company_Add"), cxTextEdit3->text()}});
    if (ui::ExecModal(*d) != QDialog::Accepted)
        return;
    AddToPhoneBook(PhoneBookPeer().entries(*d), objectName(),
                   {.done = QStringLiteral("شخص جديد به درستي ايجاد شد"), .refused = kMsgPhoneBookFailed,
                    .error = QStringLiteral("خطا در درج مقدار جديد در بانک اطلاعاتي")});
}

void TFFactor::PickHandOverName(QLineEdit* box) { PickPartyNameInto(this, box, kMsgFactorNoSuitableParty); }

// The documents and services reached from an issued invoice in the edit form: its voucher
// (a double click on its number), its warehouse document (likewise), its id in the tax
// system, and the features menu (SpRefrence, Shift+F4): the due-date averaging of its goods
// (Ctrl+6), its receipt or payment (Ctrl+7), an invoice found by the party's name (Ctrl+8)
// and the payment link (UInvoicePayLink.cpp). None of them changes the invoice.

#include "invoices/UEditBill.h"
#include "invoices/UInvoicePayLink.h"
#include "invoices/USearchFactor.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UDueDateAveraging.h"
#include "invoices/UInvoiceProfit.h"
#include "core/UMessages.h"
#include "core/UScreenOpener.h"
#include "core/USolarDate.h"
#include "core/UYearRule.h"
#include "ledger/UArticleSource.h"
#include "ledger/UReviewActionsSanad.h"
#include "platform/db/Connection.h"
#include "platform/widgets/Boxes.h"
#include "warehouse/documents/UEditGhabzAnbar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {

const QString kWho = QStringLiteral("FEditBill");

// Each kind's right to change its voucher, in the order of TInvoiceKind.
bool TAccess::*const kChangeVoucher[] = {&TAccess::FGM_FO_ChangeSanad, &TAccess::FGM_KH_ChangeSanad,
                                          &TAccess::FGM_BFO_ChangeSanad, &TAccess::FGM_BKH_ChangeSanad};

// The hover face of the two numbers that open their documents.
const QString kNumberHover = QStringLiteral("QLabel { font-weight: bold; text-decoration: underline; color: blue; }");

} // namespace

void TFEditBill::buildDocumentCommands(QHBoxLayout* buttons)
{
    SpRefrence = ui::Named(new QToolButton(this), "SpRefrence");
    SpRefrence->setText(QStringLiteral("امکانات فاکتور  Shift+F4"));
    SpRefrence->setToolButtonStyle(Qt::ToolButtonTextOnly);
    PopupMenu2 = new QMenu(SpRefrence);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    auto item = [this](const QString& text, const char* name, void (TFEditBill::*slot)()) {
        QAction* a = PopupMenu2->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    N2 = item(QStringLiteral("Ctrl+6 راس گيري کالاهاي فاکتور"), "N2", &TFEditBill::N2Click);
    N3 = item(QStringLiteral("Ctrl+7 مشاهده رسيد وجه فاکتور"), "N3", &TFEditBill::N3Click);
    N4 = item(QStringLiteral("Ctrl+8 جستجوي فاکتور"), "N4", &TFEditBill::N4Click);
    PopupMenu2->addSeparator()->setObjectName(QStringLiteral("N6"));
    N7 = item(QStringLiteral("ارسال لینک پرداخت از طریق درگاه "), "N7", &TFEditBill::N7Click);
    connect(SpRefrence, &QToolButton::clicked, this, &TFEditBill::SpRefrenceClick);
    buttons->insertWidget(2, SpRefrence);
    for (QLabel* l : {Label23, Label25}) {
        l->setAttribute(Qt::WA_Hover);
        l->installEventFilter(this);
    }
    Label25->setToolTip(QStringLiteral("دوبار کليک: مشاهده قبض انبار"));
    LTaxNumber->installEventFilter(this);
}

bool TFEditBill::documentEvent(QObject* o, QEvent* e)
{
    if (o == Label23 || o == Label25) {
        auto* l = static_cast<QLabel*>(o);
        switch (e->type()) {
        case QEvent::Enter: l->setStyleSheet(kNumberHover); return false;
        case QEvent::Leave: l->setStyleSheet(QString()); return false;
        case QEvent::MouseButtonDblClick:
            // While correcting the two numbers open nothing.
            if (!Correcting())
                o == Label23 ? Label23DblClick() : Label25DblClick();
            return true;
        default: return false;
        }
    }
    if (o == LTaxNumber && e->type() == QEvent::MouseButtonRelease) {
        Cx_InvoiceIDClick();
        return true;
    }
    return false;
}

void TFEditBill::SpRefrenceClick()
{
    N4->setEnabled(!Correcting());
    // At the button's lower-left corner.
    PopupMenu2->popup(SpRefrence->mapToGlobal(QPoint(0, SpRefrence->height())));
}

bool TFEditBill::InvoiceIsEditable()
{
    int code = 0;
    bool can = false;
    if (!readCanEdit(can, code))
        return false;
    return can || code < -4 || code > -2;
}

bool TFEditBill::CanEditVoucher()
{
    return UserAccess.*(kChangeVoucher[int(Kind())]) && YearTakesChanges() && InvoiceIsEditable();
}

void TFEditBill::Label23DblClick()
{
    if (Label23->text().trimmed().isEmpty())
        return;
    ViewVoucher();
}

void TFEditBill::Label25DblClick()
{
    if (Label25->text().trimmed().isEmpty() || NuGhabz <= 0)
        return;
    const bool receipt = !invoice_kind::GoodsGoOut(Kind());
    if (!(receipt ? UserAccess.F_ResidAnbar : UserAccess.F_HavalehAnbar).Has(FA_View)) {
        ShowRefusal(TRefusal::Screen);
        return;
    }
    TScreenOpener* opener = ScreenOpener();
    if (!opener)
        return;
    if (QWidget* open = opener->FindScreen(QStringLiteral("FEditGhabzAnbar"))) {
        opener->BringToFront(open);
        ShowMsg(kMsgEditBillTwoGhabz);
        return;
    }
    TActionDef def = GhabzDocumentAction(receipt ? Type_EditGhbazAnbar::ED_Resid_Kala : Type_EditGhbazAnbar::ED_Havaleh_Kala,
                                         NuGhabz, TGhabzOpenRule::Front);
    // A receipt where the main window puts its windows, a dispatch note centred.
    def.placement = receipt ? TPlacement::Mdi : TPlacement::WorkAreaCentre;
    opener->Run(def);
}

void TFEditBill::Cx_InvoiceIDClick()
{
    const QString uid = LTaxNumber->text().trimmed();
    TScreenOpener* opener = ScreenOpener();
    if (!opener || uid.isEmpty())
        return;
    // The tax system's inquiry list (its subsystem registers it); an open one comes to the
    // front. Until it is registered nothing opens.
    TActionDef def;
    def.name = QStringLiteral("OpenTaxInquiry");
    def.formClass = QStringLiteral("TFRepInQuery");
    def.find = TFindKind::Find;
    def.steps = {TScreenStep{.kind = TScreenStep::CallWith, .target = QStringLiteral("LocateInvoiceUid"),
                             .value = QVariantList{uid}}};
    opener->Run(def);
}

TDueDateAveraging TFEditBill::FillDueDateAveraging()
{
    return GoodsDueDateAveraging(MsKalaFactor, Label9->text(), kWho);
}

void TFEditBill::N2Click()
{
    if (!MsKalaFactor.Active() || MsKalaFactor.IsEmpty())
        return;
    OpenDueDateAveraging(this, FillDueDateAveraging());
}

void TFEditBill::N3Click()
{
    if (NuVajhFactoe <= 0) {
        ShowMsg(kMsgEditBillNoMoney);
        return;
    }
    TScreenOpener* opener = ScreenOpener();
    if (!opener)
        return;
    // The treasury's accounts and the direction's view right are the action's; a window of
    // the editor open already is replaced, and the new one stands in the middle.
    TActionDef def = MoneyDocumentAction(NuVajhFactoe, !invoice_kind::PartyOwes(Kind()), Qt::NoModifier);
    def.find = TFindKind::Replace;
    def.oneAtATime.clear();
    def.placement = TPlacement::WorkAreaCentre;
    opener->Run(def);
}

void TFEditBill::N4Click()
{
    if (Correcting())
        return;
    const std::optional<int> number = SearchFactorByParty(this, Kind());
    if (!number)
        return;
    Edit1->setText(QString::number(*number));
    Edit1Change();
    Edit1KeyDown(Qt::Key_Return);
}

void TFEditBill::N7Click()
{
    if (Kind() != TInvoiceKind::Sale || CompanyOptions().PGetWayActiveID <= 0 || FID <= 0)
        return;
    TInvoicePayLink link;
    link.number = FID;
    link.printTitle = GuyPrintTitle;
    link.mobile = GuyMobile;
    link.payable = Currency::FromString(QString(cxPayable->text()).remove(u',').trimmed());
    link.right = kRightInvoiceEdit;
    link.withItems = CompanyOptions().PGetWayWithKala;
    SendInvoicePayLink(this, link, kWho);
}

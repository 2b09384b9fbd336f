// The invoice form's kind switching: the kind label's menu, ChangeFactorKind and
// ApplyFactorKind.

#include "invoices/UFactor.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "invoices/UInvoiceAwards.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Ends with a line break because the profit sentence is joined to it when the new kind is a sale.
const QString kMsgKindChanged = QStringLiteral(
    "کاربر گرامي ، با توجه به تغيير ماهيت فاکتور ، از صحيح بودن قيمت کالاها اطمينان حاصل کنيد.\r\n");
const QString kMsgKindChangedProfit =
    QStringLiteral("همجنين لازم به ذکر است که ، به دليل تغيير ماهيت فاکتور، سود ذيل فاکتور محاسبه نگرديده است");
// Shown after the discounts of a return have been set to zero, since the line amounts may have
// changed with them.
const QString kMsgReturnNoDiscount = QStringLiteral(
    "کاربر گرامي ، توجه داشته باشيد که در فاکتورهاي برگشتي تخفيف بر روي کالا وجود ندارد. پس در قيمت کالاها دقت نمائيد");

} // namespace

// Creates the four kind items and ends with kindCommands, which uses N14, N22, N24 and other
// commands without a null test. Those must exist before this is called.
void TFFactor::buildKindCommands()
{
    PM_Kind = new QMenu(this);
    PM_Kind->setObjectName(QStringLiteral("PM_Kind"));
    const auto item = [this](const char* name, const QString& caption, TInvoiceKind kind) {
        QAction* a = PM_Kind->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        // The right is tested when the item is chosen and for the kind it leads to, not the
        // present one. A refusal leaves the invoice unchanged.
        connect(a, &QAction::triggered, this, [this, kind] {
            if (!invoice_kind::Rights(kind).Has(FA_New)) {
                ShowRefusal(TRefusal::Screen);
                return;
            }
            ChangeFactorKind(kind);
        });
        return a;
    };
    N1 = item("N1", QStringLiteral("فاکتور خريد"), TInvoiceKind::Purchase);
    N2 = item("N2", QStringLiteral("فاکتور فروش"), TInvoiceKind::Sale);
    N3 = item("N3", QStringLiteral("فاکتور برگشت از خريد"), TInvoiceKind::PurchaseReturn);
    N4 = item("N4", QStringLiteral("فاکتور برگشت از فروش"), TInvoiceKind::SaleReturn);
    // Qt emits customContextMenuRequested only under this policy. The position arrives in the
    // label's own coordinates, hence the mapping to global ones for the popup.
    Label50->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Label50, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PM_Kind->popup(Label50->mapToGlobal(at)); });
    kindCommands();
}

// Brings menus, the award tab and the driver panel into line with kind_, so it has to run again
// after each change of kind_. The present kind's own item is hidden.
void TFFactor::kindCommands()
{
    const bool sale = kind_ == TInvoiceKind::Sale;
    N1->setVisible(kind_ != TInvoiceKind::Purchase);
    N2->setVisible(!sale);
    N3->setVisible(kind_ != TInvoiceKind::PurchaseReturn);
    N4->setVisible(kind_ != TInvoiceKind::SaleReturn);
    // Proformas of a sale or a purchase; sales orders and the settlement-date issue of a sale.
    const bool proforma = sale || kind_ == TInvoiceKind::Purchase;
    N14->setVisible(proforma);
    N15->setVisible(proforma);
    N17->setVisible(sale);
    N18->setVisible(sale);
    N23->setVisible(sale);
    N31->setVisible(sale);
    N22->setText(invoice_kind::GoodsGoOut(kind_) ? QStringLiteral("فراخواني اطلاعات فاکتور از حواله هاي ثبت شده")
                                                 : QStringLiteral("فراخواني اطلاعات فاکتور از رسيد هاي ثبت شده"));
    // Simple accounting keeps no unfinished or cancelled invoices to load.
    N24->setVisible(Installation().BusinessKind != 0);
    N25->setVisible(Installation().BusinessKind != 0);
    // N9 may not have been created, unlike the other commands here.
    if (N9)
        N9->setVisible(Installation().BusinessKind != 0);
    // The award tab and the driver: a sale's, outside simple accounting.
    ShowLAward = Installation().BusinessKind != 0 && sale;
    cxGridLevels->setTabVisible(1, ShowLAward);
    cxGridLevels->tabBar()->setVisible(ShowLAward);
    P_Driver->setVisible(Installation().BusinessKind != 0 && sale);
    // isHidden reports the panel's own setting. isVisible would also be false while the form
    // itself is not yet shown, and the drivers would then not be loaded.
    if (!P_Driver->isHidden())
        loadDrivers();
}

void TFFactor::ChangeFactorKind(TInvoiceKind kind)
{
    if (P_BarcodeReader)
        P_BarcodeReader->hide();
    // Proforma mode is left before kind_ changes, while the form still has its old kind.
    SetProformaMode(false);
    kind_ = kind;
    const bool sale = kind_ == TInvoiceKind::Sale;
    // The address fields belong to a sale to the default party only, so both the new kind and the
    // party code count. A blank default code matches nobody.
    ShowTarafAddress(sale && !CompanyOptions().Def_G_Code.trimmed().isEmpty() && GuyCodeTarafHesab.trimmed() == CompanyOptions().Def_G_Code.trimmed());
    ApplyFactorKind();
    // Changing the kind does not reprice the lines, so the user is warned when there are any. A
    // sale adds the note that profit was not calculated.
    if (HasLines())
        ShowMsg(sale ? kMsgKindChanged + kMsgKindChangedProfit : kMsgKindChanged);
}

void TFFactor::ApplyFactorKind()
{
    // Award rows (K_Kind 'A') belong to the former kind and are dropped; the goods lines stay.
    TryDatabase(objectName(), {}, [&] {
        FDM1->MSConnection1.Execute(QStringLiteral("DELETE FROM dbo.TmpDFactor WHERE Id = $1 AND K_Kind = 'A'"), {TmpFaktorID});
    });
    applyKind();
    kindCommands();
    const bool ret = kind_ == TInvoiceKind::SaleReturn || kind_ == TInvoiceKind::PurchaseReturn;
    // Returns carry no line discount, so it is zeroed in the table before refreshLines reads it
    // again.
    if (ret) {
        TryDatabase(objectName(), {}, [&] {
            FDM1->MSConnection1.Execute(QStringLiteral("UPDATE dbo.TmpDFactor SET Takhfif = 0 WHERE Id = $1"), {TmpFaktorID});
        });
    }
    refreshLines();
    if (ret)
        ShowMsg(kMsgReturnNoDiscount);
    // The proposal is made again because the number in the box was meant for the former kind.
    Edit1->setText(ProposedNumber());
}

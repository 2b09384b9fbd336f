// The invoice form's views of its party: the guarantor (N8).

#include "invoices/UFactor.h"
#include "core/UMessages.h"
#include "shell/UShareForm.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>

void TFFactor::buildPartyCommands()
{
    N8 = PM_More->addAction(QStringLiteral("مشاهده مشخصات ضامن طرف فاکتور"));
    N8->setObjectName(QStringLiteral("N8"));
    connect(N8, &QAction::triggered, this, [this] { ShowGuarantor(); });
}

void TFFactor::ShowGuarantor()
{
    TFShareForm f(this);
    const QString name = Label12->text().trimmed().isEmpty() ? NameTarafHesab : Label12->text();
    f.setWindowTitle(QStringLiteral("مشخصات ضامن -") + name);
    TryDatabase(objectName(), {}, [&] {
        const auto rows = FDM1->MSConnection1
                              .Execute(QStringLiteral("SELECT GurantName, GurantTel, GurantMobile, GurantAddr, GurantDesc "
                                                      "FROM dbo.Guys WHERE Guy_Code = $1"),
                                       {GuyCodeTarafHesab.trimmed()})
                              .rows;
        if (rows.isEmpty())
            return;
        const auto& r = rows.first();
        f.GName->setText(r.at(0).toString());
        f.GTel->setText(r.at(1).toString());
        f.GMobile->setText(r.at(2).toString());
        f.GAddr->setText(r.at(3).toString());
        f.GDesc->setPlainText(r.at(4).toString());
    });
    f.cxPageControl1->setCurrentWidget(f.TB_Zamen);
    f.ShowModal();
}

#include "invoices/USelectFactor.h"

#include "core/UFormRegistry.h"
#include "core/UScreenOpener.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char* const kCaptions[5] = {" فاکتور خريد = 1", " فاکتور فروش = 2", " فاکتور برگشت از خريد = 3",
                                  "فاکتور برگشت از فروش = 4", "پيش فاکتور فروش = 5"};

} // namespace

TFSelectFactorKind::TFSelectFactorKind(QWidget* parent, const QString& heading, const QString& name, QStringList actions)
    : QWidget(parent), actions_(std::move(actions))
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QString(heading).remove(QChar(0x0640)).simplified());   // without the stretching
    auto* v = new QVBoxLayout(this);
    Label1 = new QLabel(heading, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont f = Label1->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    Label1->setFont(f);
    v->addWidget(Label1);
    for (int i = 0; i < 5; ++i) {
        Button[i] = new QPushButton(QString::fromUtf8(kCaptions[i]), this);
        Button[i]->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        Button[i]->setMinimumHeight(30);
        v->addWidget(Button[i]);
        connect(Button[i], &QPushButton::clicked, this, [this, i] { RunKind(i + 1); });
    }
    resize(300, 250);
}

void TFSelectFactorKind::RunKind(int digit)
{
    if (digit < 1 || digit > 5)
        return;
    Button[digit - 1]->setFocus();
    // The proforma actions do nothing while their screens are not registered.
    if (TScreenOpener* opener = ScreenOpener())
        opener->ExecuteAction(actions_.at(digit - 1));
}

void TFSelectFactorKind::keyPressEvent(QKeyEvent* e)
{
    // Reached by the keys the buttons leave (a focused button takes Space and Enter).
    if (e->key() >= Qt::Key_1 && e->key() <= Qt::Key_5 && !(e->modifiers() & ~Qt::KeypadModifier)) {
        RunKind(e->key() - Qt::Key_0);
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    e->accept();   // every other key: nothing
}

TFSelect_Factor::TFSelect_Factor(QWidget* parent)
    : TFSelectFactorKind(parent, QStringLiteral("ثبت فاکتــــــــــــــــــــــور"), QStringLiteral("FSelect_Factor"),
                         {QStringLiteral("NewF_KH"), QStringLiteral("NewF_FO"), QStringLiteral("NewF_BKH"),
                          QStringLiteral("NewF_BFO"), QStringLiteral("New_PishFactorForosh")})
{
}

TFSelect_NEFactor::TFSelect_NEFactor(QWidget* parent)
    : TFSelectFactorKind(parent, QStringLiteral("مشاهده و اصلاح  فاکتــــــــــــــــــــــور"),
                         QStringLiteral("FSelect_NEFactor"),
                         {QStringLiteral("ViewF_KH"), QStringLiteral("ViewF_FO"), QStringLiteral("ViewF_BKH"),
                          QStringLiteral("ViewF_BFO"), QStringLiteral("Delete_F_Draft")})
{
}

void RegisterInvoiceKindChoosers()
{
    RegisterScreen<TFSelect_Factor>(QStringLiteral("TFSelect_Factor"));
    RegisterScreen<TFSelect_NEFactor>(QStringLiteral("TFSelect_NEFactor"));
}

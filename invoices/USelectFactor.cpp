/*
 * Builds the two invoice kind choosers, one for new invoices and one for viewing and editing, from
 * a single caption table. Each chooser hands a heading, its form name and five action names to
 * TFSelectFactorKind, which pairs them with the captions and passes the result to TActionChooser.
 * RegisterInvoiceKindChoosers enters both under their class names in the form registry.
 */
#include "invoices/USelectFactor.h"

#include "core/UFormRegistry.h"

namespace {

const char* const kCaptions[5] = {" فاکتور خريد = 1", " فاکتور فروش = 2", " فاکتور برگشت از خريد = 3",
                                  "فاکتور برگشت از فروش = 4", "پيش فاکتور فروش = 5"};

// Pairs captions and actions purely by position, so each chooser must list its five action names
// in the order of kCaptions; a shorter list breaks at(i).
QList<TActionChooser::TChoice> kindChoices(const QStringList& actions)
{
    QList<TActionChooser::TChoice> l;
    for (int i = 0; i < 5; ++i)
        l.append({QString::fromUtf8(kCaptions[i]), actions.at(i)});
    return l;
}

} // namespace

TFSelectFactorKind::TFSelectFactorKind(QWidget* parent, const QString& heading, const QString& name,
                                       const QStringList& actions)
    : TActionChooser(parent, heading, name, kindChoices(actions))
{
    resize(300, 250);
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

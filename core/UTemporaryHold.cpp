#include "core/UTemporaryHold.h"

#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UOperation.h"
#include "platform/widgets/Modal.h"

#include <QDialog>
#include <memory>

void ReleaseTemporaryDocument(TTempDocKind kind, int id, const QString& who)
{
    if (id <= 0 || !FDM1)
        return;
    // It runs while a window closes, mostly for the automatic lock with nobody there to
    // answer: an error is logged, and the document stays held until the session ends.
    TryDatabaseLogged(who, [&] {
        FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT dbo.TmpDoc_Release($1, $2)"),
                                         {static_cast<int>(kind), id});
    });
}

int TakeUpTemporaryDocument(TTempDocKind kind, int id)
{
    return FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT dbo.TmpDoc_TakeUp($1, $2)"),
                                            {static_cast<int>(kind), id})
        .toInt();
}

int ChooseUnfinishedDocument(QWidget* owner, const TNCActionOpen& open)
{
    std::unique_ptr<QWidget> w(CreateRegisteredForm(QStringLiteral("TFNCAction"), owner, open));
    auto* dialog = qobject_cast<QDialog*>(w.get());
    auto* choice = dynamic_cast<TNCActionChoice*>(w.get());
    if (!dialog || !choice)
        return 0;
    if (ui::ExecModal(*dialog) != QDialog::Accepted)
        return 0;
    return choice->ChosenId();
}

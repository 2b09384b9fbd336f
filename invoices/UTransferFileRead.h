#pragma once
// The import of the invoice transfer files (the rowset document the invoice edit form
// writes, invoices/UInvoiceTransfer, one file an invoice, "F_FO_1520.FFO" and the like in the
// transfer folder): the file read by ReadRowsetXml into a memory table whose fields are the
// file's own columns with their types, one record a row. The whole file is checked before a
// record is made: a file larger than kTransferFileLimit, one that is not a well-formed
// rowset document (one with a document type among them), or one without a column the import
// reads (kTransferImportColumns) is refused with its reason and fills nothing.

#include "platform/db/MemTable.h"

#include <QString>
#include <QStringList>

inline constexpr qint64 kTransferFileLimit = 16 * 1024 * 1024;
inline const QStringList kTransferImportColumns = {
    QStringLiteral("A_Code"),  QStringLiteral("K_Code"),  QStringLiteral("K_Desc"),  QStringLiteral("K_Qty1"),
    QStringLiteral("K_Qty2"),  QStringLiteral("Price"),   QStringLiteral("Takhfif"), QStringLiteral("K_Tax"),
    QStringLiteral("K_Duty"),  QStringLiteral("K_Width"), QStringLiteral("K_Height"), QStringLiteral("K_Num")};

// The file read into `into` (its fields replaced): empty, or the reason it was refused.
QString ReadTransferFile(const QString& path, db::MemTable& into);
// The same from the document's bytes.
QString ReadTransferDocument(const QByteArray& bytes, db::MemTable& into);

// The open-file filter of an invoice kind's transfer files ("Transfer File (*.FFO)" …).
QString TransferFileFilter(const QString& kindTag);

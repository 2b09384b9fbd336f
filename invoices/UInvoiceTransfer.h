#pragma once
// The invoice transfer file: the goods lines of an invoice as a rowset document (the XML
// persistence format of recordsets), which the invoice entry form of this or another
// installation reads back into a new invoice of the same kind.
//
//   <xml xmlns:s='uuid:BDC6E3F0-…' xmlns:dt='uuid:C2F41010-…' xmlns:rs='urn:schemas-microsoft-com:rowset'
//        xmlns:z='#RowsetSchema'>
//     <s:Schema id='RowsetSchema'> <s:ElementType name='row' content='eltOnly' rs:updatable='true'>
//       <s:AttributeType name='K_Code' rs:number='1' …><s:datatype dt:type='string' …/></s:AttributeType> …
//       <s:extends type='rs:rowbase'/> </s:ElementType> </s:Schema>
//     <rs:data> <z:row K_Code='12345' K_Qty1='2.5' …/> … </rs:data>
//   </xml>
//
// UTF-8, attributes in apostrophes, two blanks of indent; a null value is left out of its
// row; numbers with "." as the decimal separator. The reader takes UTF-8 with or without a
// byte-order mark, finds the rows by their namespace, reads values by column name and
// resolves no entities beyond the predefined ones.

#include "invoices/UInvoiceKind.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class DataSet;
}

// The document of every row of the open data set, its columns in their order; the data
// set's current row stays where it was.
QByteArray WriteRowsetXml(db::DataSet& rows);

struct TRowset {
    QStringList columns;                  // as the schema names them, in order
    QStringList types;                    // each column's dt:type ("int", "number", …; empty when none)
    QList<QHash<QString, QString>> rows;  // column → value text; a null value is absent
};
// The rowset of a document, or nothing with the reason in error.
std::optional<TRowset> ReadRowsetXml(const QByteArray& xml, QString* error = nullptr);

// The file of an invoice in the transfer folder: "F_FO_1520.FFO" …
QString TransferFileName(TInvoiceKind kind, qint32 number);

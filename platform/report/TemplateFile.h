#pragma once
// The template file: XML of our own (see docs/report-format.md), kept in files ending
// ".fr3" in the company's report folder and as bytes in the report catalogue.
//
//   <report version="1">
//     <variable name="Title"><expression>'فهرست کالا'</expression></variable>
//     <dataSet name="Kala"><sql>SELECT … WHERE K_Group = :Grp</sql>
//       <param name="Grp"><expression>&lt;Group&gt;</expression></param></dataSet>
//     <page name="Page1" orientation="Landscape">
//       <band name="MasterData1" kind="MasterData" dataSet="Kala" height="6">
//         <memo name="Memo1" left="10" width="60" height="6">[Kala."K_Name"]</memo>
//       </band>
//     </page>
//   </report>
//
// Properties are attributes named as the objects' properties; expressions and SQL are
// child elements, and a text's or barcode's own text is the element's content. Only
// values that differ from the defaults are written. Reading is strict: an unknown element,
// attribute or value is an error naming its line.

#include "platform/report/Objects.h"

#include <QByteArray>
#include <QMetaProperty>
#include <QString>

namespace report {

// Replaces the template's contents; raises report::Error.
void ReadTemplate(Template& into, const QByteArray& xml);
QByteArray WriteTemplate(const Template& t);

// A property's value as the file writes it ("Left|Top", "#ff0000", "true"), and back;
// the designer edits properties through these. False when the text does not fit.
QString PropertyText(const QMetaProperty& p, const QVariant& v);
bool ParsePropertyText(const QMetaProperty& p, const QString& text, QVariant& out);

// The path of a template named by the catalogue inside the report folder, or an empty
// text when the name could reach outside it (a folder separator, "..", a drive) or is
// empty. The name is matched without regard to case: a file of the folder whose name
// differs only in case is the template.
QString SafeTemplatePath(const QString& folder, const QString& name);

} // namespace report

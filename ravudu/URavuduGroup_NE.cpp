/*
 * Passes the page and owner on to the shared dialog with the kind fixed to R.
 */
#include "ravudu/URavuduGroup_NE.h"

TFRavuduGroup_NE::TFRavuduGroup_NE(Page page, QWidget* owner) : TFPos_NE(page, owner, TCapability::Kind::R)
{
    setObjectName(QStringLiteral("FRavuduGroup_NE"));
}

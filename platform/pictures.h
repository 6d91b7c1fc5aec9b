#pragma once

#include <QPixmap>
#include <QString>

// A picture of the program's resources, sharp on the screens at hand: where the
// screens have twice the pixels (or more) of an ordinary one, the picture drawn at
// twice the size (NAME@2x.png beside NAME.png) when there is one. The toolkit
// makes that choice for icons by itself, not for pixmaps, which the forms use
// for most of their pictures.
QPixmap Picture(const QString& fileName);

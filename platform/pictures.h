#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

// A picture of the program's resources, sharp on the screens at hand: where the
// screens have twice the pixels (or more) of an ordinary one, the picture drawn at
// twice the size (NAME@2x.png beside NAME.png) when there is one. The toolkit
// makes that choice for icons by itself, not for pixmaps, which the forms use
// for most of their pictures.
QPixmap Picture(const QString& fileName);

// Starts decoding every picture in a folder of the resources and its
// subfolders on a second thread, while the caller goes on with other work
// (laying out text, say); Picture() then takes them ready, waiting only for one
// still on its way (and, until the thread has listed the folder, for any
// picture of it). Call it once the application exists, as the screen's density
// picks the files. A picture decoded and never asked for is kept until the
// application ends.
void PreloadPictureFolder(const QString& folder);

// The pictures in a folder of the resources and its subfolders, as Picture()
// names them (NAME.png, not NAME@2x.png).
QStringList ResourcePictures(const QString& folder);

// Must not build: the rules know no toolkit.
#include <QString>

#ifndef TIMEMODULE_H
#define TIMEMODULE_H

#include "message/ComTimeModule.h"

// The date/time element of the open message. It shows what the printer will
// print, so it reads the printer's clock (the PC's clock plus the offset the
// printer reported) rather than the PC's; the element's own offset in hours
// comes on top, as in the base.
class TimeModule : public ComTimeModule
{
    Q_OBJECT
public:
    explicit TimeModule(QObject *parent = nullptr);

protected:
    // The printer's clock of the editor's host (EditorHost).
    QDateTime now() const override;

private:
    Q_DISABLE_COPY(TimeModule)
};

#endif // TIMEMODULE_H

#pragma once

#include <QObject>

#if defined(LUMERA_BUILD)
#define LUMERA_EXPORT Q_DECL_EXPORT
#else
#define LUMERA_EXPORT Q_DECL_IMPORT
#endif

// Drives an Orvi fiscal device over a serial line or UDP.
class LUMERA_EXPORT orviCTL : public QObject {
    Q_OBJECT
public:
    explicit orviCTL(QObject* parent = nullptr);
};

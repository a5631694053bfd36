#pragma once

#include <QByteArray>

// Sets (or, with a null value, removes) an environment variable for a scope and puts the old value back.
class VariabileAmbiente {
public:
    VariabileAmbiente(const char* nome, const QByteArray& valore)
        : nome_(nome)
        , presente_(qEnvironmentVariableIsSet(nome))
        , precedente_(qgetenv(nome))
    {
        if (valore.isNull())
            qunsetenv(nome);
        else
            qputenv(nome, valore);
    }
    ~VariabileAmbiente()
    {
        if (presente_)
            qputenv(nome_, precedente_);
        else
            qunsetenv(nome_);
    }
    VariabileAmbiente(const VariabileAmbiente&) = delete;
    VariabileAmbiente& operator=(const VariabileAmbiente&) = delete;

private:
    const char* nome_;
    bool presente_;
    QByteArray precedente_;
};

#pragma once

#include "shell/formNonDisponibili.h"
#include "shell/formShell.h"
#include "till/statoCondiviso.h"

#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <initializer_list>

// Stand-ins for forms of other folders while a test lives: each opening is recorded with the hand-over
// values the form reads when it loads. The article editor stand-in is a window "art15" over the
// caller with its code box "eanw", empty as the editor leaves it for a code it does not know.
class FormRegistrati {
public:
    struct Apertura {
        FormCassa form;
        StatoCondiviso consegna;  // the shared state when the form was opened
    };

    explicit FormRegistrati(std::initializer_list<FormCassa> forms)
        : forms_(forms)
    {
        for (const FormCassa form : forms_)
            registraForm(form, [this, form](QWidget* proprietario) {
                aperture << Apertura{form, statoCondiviso()};
                if (form != FormCassa::art15) return;
                auto* editor = new QWidget(proprietario, Qt::Window);
                editor->setObjectName(QStringLiteral("art15"));
                (new QLineEdit(editor))->setObjectName(QStringLiteral("eanw"));
                editor->show();
                editori << editor;
            });
    }

    ~FormRegistrati()
    {
        for (const FormCassa form : forms_) formShell().aperturaForm.erase(form);
        for (const QPointer<QWidget>& editor : editori) delete editor.data();
    }

    QList<FormCassa> aperti() const
    {
        QList<FormCassa> forms;
        for (const Apertura& a : aperture) forms << a.form;
        return forms;
    }

    QList<Apertura> aperture;
    QList<QPointer<QWidget>> editori;

private:
    QList<FormCassa> forms_;
};

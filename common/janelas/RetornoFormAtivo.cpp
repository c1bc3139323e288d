#include "common/janelas/RetornoFormAtivo.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace RetornoFormAtivo {

namespace {

int metodoRetorno(QObject* janela, const QString& nome) {
  if (!janela || nome.isEmpty()) return -1;
  const QMetaObject* mo = janela->metaObject();
  int achado = -1;
  for (int i = mo->methodCount() - 1; i >= 0; --i) {
    const QMetaMethod m = mo->method(i);
    if (m.access() != QMetaMethod::Public || m.parameterCount() != 0) continue;
    if (m.methodType() != QMetaMethod::Method && m.methodType() != QMetaMethod::Slot) continue;
    const QString n = QString::fromLatin1(m.name());
    if (n == nome) return i;
    if (achado < 0 && n.compare(nome, Qt::CaseInsensitive) == 0) achado = i;
  }
  return achado;
}

// The property of that name in any letter case (declared first, then dynamic).
QByteArray propriedade(const QObject* janela, const QString& nome) {
  const QMetaObject* mo = janela->metaObject();
  for (int i = 0; i < mo->propertyCount(); ++i)
    if (QString::fromLatin1(mo->property(i).name()).compare(nome, Qt::CaseInsensitive) == 0) return mo->property(i).name();
  for (const QByteArray& p : janela->dynamicPropertyNames())
    if (QString::fromLatin1(p).compare(nome, Qt::CaseInsensitive) == 0) return p;
  return {};
}

}  // namespace

QWidget* Controle(QWidget* janela, const QString& nome) {
  if (!janela || nome.isEmpty()) return nullptr;
  if (auto* w = janela->findChild<QWidget*>(nome)) return w;
  const QList<QWidget*> filhos = janela->findChildren<QWidget*>();
  for (QWidget* w : filhos)
    if (w->objectName().compare(nome, Qt::CaseInsensitive) == 0) return w;
  return nullptr;
}

QVariant Le(QWidget* janela, const QString& membro) {
  if (!janela) return {};
  if (QWidget* c = Controle(janela, membro)) {
    if (auto* e = qobject_cast<QLineEdit*>(c)) return e->text();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(c)) return s->text();
    if (auto* b = qobject_cast<QComboBox*>(c)) return b->currentText();
    if (auto* l = qobject_cast<QLabel*>(c)) return l->text();
    if (auto* t = qobject_cast<QPlainTextEdit*>(c)) return t->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(c)) return t->toPlainText();
    if (auto* b = qobject_cast<QAbstractButton*>(c)) return b->isCheckable() ? QVariant(b->isChecked()) : b->text();
    return {};
  }
  const QByteArray p = propriedade(janela, membro);
  return p.isEmpty() ? QVariant() : janela->property(p.constData());
}

QString LeTexto(QWidget* janela, const QString& membro) { return Le(janela, membro).toString(); }

bool Escreve(QWidget* janela, const QString& membro, const QVariant& valor) {
  if (!janela) return false;
  if (QWidget* c = Controle(janela, membro)) {
    const QString texto = valor.toString();
    if (auto* e = qobject_cast<QLineEdit*>(c)) {
      e->setText(texto);
    } else if (auto* s = qobject_cast<QAbstractSpinBox*>(c)) {
      if (auto* e = s->findChild<QLineEdit*>()) e->setText(texto);
      s->interpretText();
    } else if (auto* b = qobject_cast<QComboBox*>(c)) {
      if (b->isEditable()) b->setEditText(texto);
      else b->setCurrentIndex(b->findText(texto));
    } else if (auto* l = qobject_cast<QLabel*>(c)) {
      l->setText(texto);
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(c)) {
      t->setPlainText(texto);
    } else if (auto* t = qobject_cast<QTextEdit*>(c)) {
      t->setPlainText(texto);
    } else {
      return false;
    }
    return true;
  }
  const QByteArray p = propriedade(janela, membro);
  if (p.isEmpty()) return false;
  janela->setProperty(p.constData(), valor);
  return true;
}

bool TemMetodo(QObject* janela, const QString& metodo) { return metodoRetorno(janela, metodo) >= 0; }

bool Chama(QObject* janela, const QString& metodo) {
  const int i = metodoRetorno(janela, metodo);
  if (i < 0) return false;
  return janela->metaObject()->method(i).invoke(janela, Qt::DirectConnection);
}

}  // namespace RetornoFormAtivo

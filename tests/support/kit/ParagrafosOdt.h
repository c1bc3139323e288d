#pragma once
// The paragraphs (text:p) of an ODT's content.xml, each as the text it shows. Header-only.

#include "platform/zip/ZipEntradas.h"

#include <QStringList>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace testkit {

// `vazios`: empty paragraphs stay in the list (a label sheet's blank places); else they go.
inline QStringList ParagrafosOdt(const QString& documento, bool vazios) {
  QList<zip::Entrada> e;
  QString erro;
  EXPECT_TRUE(zip::LeEntradas(documento, e, erro)) << erro.toStdString();
  QStringList out;
  for (const zip::Entrada& x : e) {
    if (x.nome != "content.xml") continue;
    QXmlStreamReader r(x.dados);
    QString atual;
    while (!r.atEnd()) {
      r.readNext();
      if (r.isStartElement() && r.qualifiedName() == QLatin1String("text:p"))
        atual.clear();
      else if (r.isCharacters())
        atual += r.text();
      else if (r.isEndElement() && r.qualifiedName() == QLatin1String("text:p") && (vazios || !atual.isEmpty()))
        out << atual;
    }
  }
  return out;
}

}  // namespace testkit

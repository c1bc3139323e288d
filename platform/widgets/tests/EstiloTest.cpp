// The programs' style draws line edits and group boxes as its base style does, whatever their
// state, and keeps drawing them so after the palette changes.

#include "platform/widgets/Estilo.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QStyleFactory>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Largest difference of a colour channel between two images of the same size.
int diferenca(const QImage& a, const QImage& b) {
  int maior = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      maior = std::max({maior, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
    }
  return maior;
}

TEST(EstiloJanelas, LineEditsLookAsTheBaseStyleDrawsThem) {
  std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  widgets::EstiloJanelas estilo(QStringLiteral("Fusion"));
  struct Caso {
    const char* nome;
    bool foco, habilitada, somenteLeitura;
    QPalette::ColorRole papel;
    QColor cor;
  } casos[] = {
      {"plain", false, true, false, QPalette::Base, {}},
      {"with the focus", true, true, false, QPalette::Base, {}},
      {"disabled", false, false, false, QPalette::Base, {}},
      {"read-only", false, true, true, QPalette::Base, {}},
      {"coloured base", false, true, false, QPalette::Base, QColor(255, 255, 200)},
      {"another window colour", false, true, false, QPalette::Window, QColor(40, 90, 160)},
      {"with the focus, another highlight", true, true, false, QPalette::Highlight, QColor(200, 0, 0)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QImage imagens[2];
    for (int i = 0; i < 2; ++i) {
      QWidget janela;
      auto* caixa = new QLineEdit(QStringLiteral("PRODUTO 123"), &janela);
      caixa->setStyle(i == 0 ? fusion.get() : static_cast<QStyle*>(&estilo));
      caixa->setGeometry(10, 10, 200, 24);
      caixa->setEnabled(c.habilitada);
      caixa->setReadOnly(c.somenteLeitura);
      if (c.cor.isValid()) {
        QPalette p = caixa->palette();
        p.setColor(c.papel, c.cor);
        caixa->setPalette(p);
      }
      janela.resize(220, 44);
      janela.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
      if (c.foco) {
        janela.activateWindow();
        caixa->setFocus();
        QTest::qWait(10);
      }
      // Twice: drawn, then copied.
      caixa->grab();
      imagens[i] = caixa->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    ASSERT_EQ(imagens[0].size(), imagens[1].size());
    EXPECT_LE(diferenca(imagens[0], imagens[1]), 2);
  }
}

TEST(EstiloJanelas, GroupBoxesLookAsTheBaseStyleDrawsThem) {
  std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  widgets::EstiloJanelas estilo(QStringLiteral("Fusion"));
  struct Caso {
    const char* nome;
    const char* titulo;
    bool marcavel;
    QSize tamanho;
  } casos[] = {
      {"titled", "Produto", false, {300, 100}},
      {"untitled", "", false, {300, 100}},
      {"checkable", "Entrega", true, {300, 100}},
      {"titled, another size", "Produto", false, {200, 60}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QImage imagens[2];
    for (int i = 0; i < 2; ++i) {
      QWidget janela;
      auto* caixa = new QGroupBox(QString::fromUtf8(c.titulo), &janela);
      caixa->setCheckable(c.marcavel);
      caixa->setStyle(i == 0 ? fusion.get() : static_cast<QStyle*>(&estilo));
      caixa->setGeometry(QRect(QPoint(10, 10), c.tamanho));
      janela.resize(c.tamanho + QSize(20, 20));
      janela.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
      caixa->grab();
      imagens[i] = caixa->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    ASSERT_EQ(imagens[0].size(), imagens[1].size());
    EXPECT_LE(diferenca(imagens[0], imagens[1]), 2);
  }
}

}  // namespace

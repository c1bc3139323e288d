// The programs' style draws line edits, group boxes and scroll bars as its base style does,
// whatever their state, and keeps drawing them so after the palette or the bar changes.

#include "platform/widgets/Estilo.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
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

// Shows the window and grabs the widget twice: drawn, then copied. `mostrada` runs in between.
QImage copiaNaJanela(QWidget& janela, QWidget& alvo, const std::function<void()>& mostrada = {}) {
  janela.show();
  if (!QTest::qWaitForWindowExposed(&janela)) ADD_FAILURE() << "the window was not shown";
  if (mostrada) mostrada();
  alvo.grab();
  return alvo.grab().toImage().convertToFormat(QImage::Format_RGB32);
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
      imagens[i] = copiaNaJanela(janela, *caixa, [&] {
        if (!c.foco) return;
        janela.activateWindow();
        caixa->setFocus();
        QTest::qWait(10);
      });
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
      imagens[i] = copiaNaJanela(janela, *caixa);
    }
    ASSERT_EQ(imagens[0].size(), imagens[1].size());
    EXPECT_LE(diferenca(imagens[0], imagens[1]), 2);
  }
}

// Each bar is grabbed three times (drawn, kept, copied) and then once more after it moved:
// a copy must never show a bar as it was.
TEST(EstiloJanelas, ScrollBarsLookAsTheBaseStyleDrawsThemAndFollowTheirChanges) {
  std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  widgets::EstiloJanelas estilo(QStringLiteral("Fusion"));
  struct Caso {
    const char* nome;
    Qt::Orientation orientacao;
    bool habilitada;
    int valor, depois;  // the value, then the value it moves to
    QSize tamanho;
  } casos[] = {
      {"horizontal, at the start", Qt::Horizontal, true, 0, 40, {400, 14}},
      {"horizontal, in the middle", Qt::Horizontal, true, 50, 51, {400, 14}},
      {"vertical, at the end", Qt::Vertical, true, 100, 99, {14, 300}},
      {"vertical, disabled", Qt::Vertical, false, 30, 70, {14, 300}},
  };
  const auto grava = [](QScrollBar& b) {
    QImage sobre[2];
    for (int i = 0; i < 2; ++i) {
      sobre[i] = QImage(b.size(), QImage::Format_ARGB32_Premultiplied);
      sobre[i].fill(i == 0 ? QColor(255, 0, 255) : QColor(0, 255, 0));
      b.render(&sobre[i], QPoint(), QRegion(), QWidget::DrawChildren);  // over what lies beneath, not its own
    }
    return std::make_pair(sobre[0].convertToFormat(QImage::Format_RGB32), sobre[1].convertToFormat(QImage::Format_RGB32));
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QScrollBar base(c.orientacao), nossa(c.orientacao);
    base.setStyle(fusion.get());
    nossa.setStyle(&estilo);
    for (QScrollBar* b : {&base, &nossa}) {
      b->setRange(0, 100);
      b->setPageStep(20);
      b->setValue(c.valor);
      b->setEnabled(c.habilitada);
      b->resize(c.tamanho);
    }
    // Fusion takes the attribute away; the bar paints all of itself all the same.
    EXPECT_TRUE(nossa.testAttribute(Qt::WA_OpaquePaintEvent));
    const auto esperada = grava(base);
    // It covers all it is given: nothing beneath it needs painting.
    EXPECT_EQ(diferenca(esperada.first, esperada.second), 0);
    for (int vez = 1; vez <= 3; ++vez) {
      SCOPED_TRACE(testing::Message() << "drawing " << vez);
      EXPECT_LE(diferenca(grava(nossa).first, esperada.first), 2);
    }
    base.setValue(c.depois);
    nossa.setValue(c.depois);
    EXPECT_LE(diferenca(grava(nossa).first, grava(base).first), 2);
  }
}

// A bar that changes at every paint, as a grid's while rows are added (the range grows, the
// slider shrinks and follows the last row) or while it scrolls from end to end: every
// drawing as Fusion's, its slider at either end or in between, the bar enabled or not.
TEST(EstiloJanelas, ScrollBarsChangingAtEveryPaintLookAsTheBaseStyleDrawsThem) {
  std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  widgets::EstiloJanelas estilo(QStringLiteral("Fusion"));
  const auto imagem = [](QScrollBar& b) {
    QImage i(b.size(), QImage::Format_ARGB32_Premultiplied);
    i.fill(QColor(255, 0, 255));
    b.render(&i, QPoint(), QRegion(), QWidget::DrawChildren);
    return i.convertToFormat(QImage::Format_RGB32);
  };
  for (const Qt::Orientation o : {Qt::Vertical, Qt::Horizontal})
    for (const bool habilitada : {true, false}) {
      SCOPED_TRACE(testing::Message() << (o == Qt::Vertical ? "vertical" : "horizontal") << (habilitada ? "" : ", disabled"));
      QScrollBar base(o), nossa(o);
      base.setStyle(fusion.get());
      nossa.setStyle(&estilo);
      for (QScrollBar* b : {&base, &nossa}) {
        b->setEnabled(habilitada);
        b->setPageStep(7);
        b->resize(o == Qt::Vertical ? QSize(14, 176) : QSize(462, 14));
      }
      const auto confere = [&](const char* passo, int maximo, int valor) {
        for (QScrollBar* b : {&base, &nossa}) {
          b->setRange(0, maximo);
          b->setValue(valor);
        }
        EXPECT_LE(diferenca(imagem(nossa), imagem(base)), 2) << passo << ": range 0-" << maximo << ", value " << valor;
      };
      for (int linhas = 8; linhas <= 120; ++linhas) confere("a row added", linhas - 7, linhas - 7);
      for (int valor = 0; valor <= 113; ++valor) confere("scrolled", 113, valor);
      for (int linhas = 120; linhas >= 8; --linhas) confere("at the start", linhas - 7, 0);
    }
}

// A box repainted only in part (beneath a field that changed) shows what Fusion shows there,
// the title included wherever the part reaches it.
TEST(EstiloJanelas, AGroupBoxRepaintedInPartLooksAsTheBaseStyleDrawsIt) {
  std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  widgets::EstiloJanelas estilo(QStringLiteral("Fusion"));
  struct Caso {
    const char* nome;
    QRegion parte;
  } casos[] = {
      {"all of it", QRegion(0, 0, 300, 120)},
      {"a field's place, below the title", QRegion(20, 50, 200, 24)},
      {"across the title", QRegion(0, 0, 60, 12)},
      {"the title's corner and a field", QRegion(0, 0, 14, 8) + QRegion(20, 50, 200, 24)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QImage imagens[2];
    for (int i = 0; i < 2; ++i) {
      QGroupBox caixa(QStringLiteral("Valores da venda"));
      caixa.setStyle(i == 0 ? fusion.get() : static_cast<QStyle*>(&estilo));
      caixa.resize(300, 120);
      imagens[i] = QImage(caixa.size(), QImage::Format_RGB32);
      imagens[i].fill(Qt::white);
      caixa.render(&imagens[i], QPoint(), c.parte);
    }
    EXPECT_LE(diferenca(imagens[0], imagens[1]), 2);
  }
}

}  // namespace

// The real message box as a user meets it: a short text still shows the whole title.

#include "platform/ui/Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

TEST(CaixaMensagem, AShortTextLeavesRoomForTheWholeTitle) {
  const struct {
    const char* texto;
    const char* titulo;
  } casos[] = {{"Informe o código!", "Consistência"},
               {"OK", "Atualiza Tabela produtos_detalhe"},
               {"Selecione o cliente!", "Pedidos"}};
  for (const auto& c : casos) {
    ui::WidgetMessageService real;
    int largura = -1;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* caixa = qobject_cast<QMessageBox*>(w);
        if (!caixa || !caixa->isVisible()) continue;
        relogio.stop();
        largura = caixa->width();
        caixa->buttons().first()->click();
        return;
      }
    });
    relogio.start(10);
    EXPECT_EQ(real.show(QString::fromUtf8(c.texto), ui::Information, QString::fromUtf8(c.titulo)), ui::OK);
    EXPECT_GE(largura, ui::LarguraTituloProprio(QString::fromUtf8(c.titulo))) << c.titulo;
  }
}

// Qt's own texts in Portuguese: the test main loads the catalogue as the programs do.

#include "platform/ui/TraducoesQt.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(TraducoesQt, StandardButtonsSpeakPortuguese) {
  ASSERT_TRUE(ui::CarregaTraducoesQt()) << "qt6-translations-l10n is not installed";
  EXPECT_TRUE(ui::CarregaTraducoesQt());  // a second call installs nothing more
  QDialogButtonBox botoes(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
  EXPECT_EQ(botoes.button(QDialogButtonBox::Yes)->text(), "&Sim");
  EXPECT_EQ(botoes.button(QDialogButtonBox::No)->text(), QStringLiteral("&Não"));
  EXPECT_EQ(botoes.button(QDialogButtonBox::Cancel)->text(), "Cancelar");
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), "&Nome do arquivo:");
}

// The common dialog's colour and folder choices.

#include "common/relatorio/CommonDialog.h"

#include "common/relatorio/tests/Janelas.h"

#include <QColor>
#include <QColorDialog>
#include <gtest/gtest.h>

namespace {

TEST(CommonDialogTest, ColourNumbersKeepRedInTheLowByte) {
  EXPECT_EQ(relatorio::CommonDialog::NumeroCor(QColor(255, 0, 0)), 255);
  EXPECT_EQ(relatorio::CommonDialog::NumeroCor(QColor(0, 255, 0)), 65280);
  EXPECT_EQ(relatorio::CommonDialog::NumeroCor(QColor(0, 0, 255)), 16711680);
  EXPECT_EQ(relatorio::CommonDialog::CorNumero(1 + 256 * 2 + 65536 * 3), QColor(1, 2, 3));
}

TEST(CommonDialogTest, TheColourDialogProposesColorAndACancelKeepsIt) {
  relatoriotest::Janelas janelas;
  relatorio::CommonDialog cd(QStringLiteral("cdConfig_impres"));
  cd.Color = 65280;
  QString nome;
  janelas.acao = [&](QDialog& d) {
    nome = d.objectName();
    auto& cor = static_cast<QColorDialog&>(d);
    EXPECT_EQ(cor.currentColor(), QColor(0, 255, 0));
    cor.setCurrentColor(QColor(4, 5, 6));
  };
  EXPECT_TRUE(cd.ShowColor());  // the stand-in accepts
  EXPECT_EQ(nome, "cdConfig_impres");
  EXPECT_EQ(cd.Color, 4 + 256 * 5 + 65536 * 6);

  relatorio::setExecutorModal([](QDialog& d) {
    static_cast<QColorDialog&>(d).setCurrentColor(Qt::white);
    return int(QDialog::Rejected);
  });
  EXPECT_FALSE(cd.ShowColor());
  EXPECT_EQ(cd.Color, 4 + 256 * 5 + 65536 * 6);
}

TEST(CommonDialogTest, TheFolderPickerAsksForAFolderAndACancelEmptiesFileName) {
  relatoriotest::Arquivos arquivos;
  arquivos.respostas = {"/dados/fotos", ""};
  relatorio::CommonDialog cd;
  cd.InitDir = "/dados";
  cd.DialogTitle = "Image";
  EXPECT_TRUE(cd.ShowFolder());
  EXPECT_EQ(cd.FileName, "/dados/fotos");
  ASSERT_EQ(arquivos.pedidos.size(), 1);
  EXPECT_TRUE(arquivos.pedidos[0].soPasta);
  EXPECT_EQ(arquivos.pedidos[0].pasta, "/dados");
  EXPECT_EQ(arquivos.pedidos[0].titulo, "Image");
  EXPECT_FALSE(cd.ShowFolder());
  EXPECT_EQ(cd.FileName, "");
}

}  // namespace

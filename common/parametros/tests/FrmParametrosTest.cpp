// The parameter editor window, offscreen: load, tabs, help popup, edit frame and save,
// printer list, file choice, size settings and the single open window.

#include "common/parametros/FrmParametros.h"
#include "common/parametros/ParametrosModel.h"
#include "common/parametros/SenhaLiberacao.h"
#include "common/parametros/tests/Apoio.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Clock.h"
#include "platform/widgets/ColunasAoConteudo.h"
#include "tests/support/main/ScriptedModals.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QTest>

namespace {

constexpr int kGeral = 0, kVenda = 7, kImpressora = 13;

class FrmParametrosTest : public apoio::ParametrosTest {
 protected:
  void TearDown() override {
    if (frm) frm->close();
    delete frm.data();
    apoio::ParametrosTest::TearDown();
  }

  // A new window with two printers, loaded and shown.
  void abre() {
    frm = new FrmParametros;
    frm->setFonteImpressoras([] { return EdicaoParametros::ListaImpressoras{"Laser", {"Laser", "PDF"}}; });
    ASSERT_TRUE(frm->Form_Load());
    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm));
  }

  // The view index of a row of a tab, made visible.
  QModelIndex celula(int aba, int tabela, const QString& posicao, int coluna, const QString& estacao = "GERAL") {
    frm->TabParametros->setCurrentIndex(aba);
    QTableView* v = frm->grade(aba);
    auto* proxy = static_cast<QSortFilterProxyModel*>(v->model());
    for (int r = 0; r < proxy->rowCount(); ++r) {
      const auto& l = frm->modelo(aba)->linha(proxy->mapToSource(proxy->index(r, 0)).row());
      if (l.tabela == tabela && l.posicao == posicao && l.estacao == estacao) {
        const QModelIndex i = proxy->index(r, coluna);
        v->scrollTo(i);
        return i;
      }
    }
    ADD_FAILURE() << "sem a linha " << tabela << "/" << posicao.toStdString() << " na aba " << aba;
    return {};
  }

  void clica(int aba, const QModelIndex& i) {
    QTableView* v = frm->grade(aba);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
  }

  // Click in "Conteúdo", type the text, save.
  void edita(int aba, int tabela, const QString& posicao, const QString& texto, const QString& estacao = "GERAL") {
    clica(aba, celula(aba, tabela, posicao, ParametrosModel::Conteudo, estacao));
    ASSERT_TRUE(frm->fraCont->isVisible());
    frm->tdbConteudo->clear();
    QTest::keyClicks(frm->tdbConteudo, texto);
    QTest::mouseClick(frm->imgGeralG, Qt::LeftButton);
  }

  QString exibido(int aba, int tabela, const QString& posicao) {
    return celula(aba, tabela, posicao, ParametrosModel::Conteudo).data().toString();
  }

  QPointer<FrmParametros> frm;
};

TEST_P(FrmParametrosTest, CarregaAsQuatorzeAbasPelaOrdem) {
  inclui(2, "11", "ESTACAO1", "Laser", "impressora", "", 0);
  abre();
  EXPECT_EQ(frm->windowTitle(), "Parametrização do Sistema");
  EXPECT_EQ(frm->property("Tag").toString(), "NNNNNN");
  ASSERT_EQ(frm->TabParametros->count(), 14);
  const QStringList captions = {"Geral", "Cadastro", "Conta Pagar", "Conta Receber", "Bancário", "Caixa", "Estoque",
                                "Rezeza", "Relatório", "Pneus", "Apoio", "Sngpc", "Terminal", "Impressora"};
  const int linhas[] = {32, 1, 5, 8, 5, 37, 17, 96, 0, 3, 0, 1, 3, 1};
  for (int aba = 0; aba < 14; ++aba) {
    SCOPED_TRACE(aba);
    EXPECT_EQ(frm->TabParametros->tabText(aba), captions[aba]);
    QTableView* v = frm->grade(aba);
    EXPECT_EQ(v->model()->rowCount(), linhas[aba]);
    for (int r = 1; r < v->model()->rowCount(); ++r)
      EXPECT_LE(v->model()->index(r - 1, ParametrosModel::Sequencia).data().toInt(),
                v->model()->index(r, ParametrosModel::Sequencia).data().toInt());
    EXPECT_TRUE(v->isColumnHidden(ParametrosModel::Obs));
    EXPECT_FALSE(v->isColumnHidden(ParametrosModel::Descricao));
  }
  EXPECT_EQ(frm->grade(kVenda)->objectName(), "grdVenda");
  EXPECT_EQ(frm->TabParametros->currentIndex(), kGeral);
  EXPECT_FALSE(frm->fraCont->isVisible());
  EXPECT_FALSE(frm->fraTeste->isVisible());
  EXPECT_EQ(frm->cboEscolhe->count(), 2);
  EXPECT_EQ(frm->cboEscolhe->currentText(), "Laser");
}

TEST_P(FrmParametrosTest, EditaESalvaUmValor) {
  abre();
  clica(kVenda, celula(kVenda, 6, "08", ParametrosModel::Conteudo));
  ASSERT_TRUE(frm->fraCont->isVisible());
  EXPECT_EQ(frm->fraCont->title(), "Conteúdo do Parametro 6/08");
  EXPECT_EQ(frm->tdbConteudo->text(), "Afrac");
  EXPECT_TRUE(frm->tdbConteudo->hasFocus());
  EXPECT_FALSE(frm->cboEscolhe->isVisible());
  frm->tdbConteudo->clear();
  QTest::keyClicks(frm->tdbConteudo, "Daruma");
  QTest::mouseClick(frm->imgGeralG, Qt::LeftButton);
  EXPECT_EQ(valor(6, "08"), "Daruma");
  EXPECT_EQ(valor(6, "07"), "S");
  EXPECT_FALSE(frm->fraCont->isVisible());
  EXPECT_EQ(exibido(kVenda, 6, "08"), "Daruma");
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(FrmParametrosTest, SalvaALinhaDoQuadroMesmoEmOutraAba) {
  abre();
  clica(kVenda, celula(kVenda, 6, "08", ParametrosModel::Conteudo));
  frm->tdbConteudo->setText("Bematech");
  // Another tab shown, another row current there: the frame still belongs to 6/08.
  frm->TabParametros->setCurrentIndex(kGeral);
  frm->grade(kGeral)->setCurrentIndex(celula(kGeral, 3, "11", ParametrosModel::Conteudo));
  ASSERT_TRUE(frm->fraCont->isVisible());
  QTest::mouseClick(frm->imgGeralG, Qt::LeftButton);
  EXPECT_EQ(valor(6, "08"), "Bematech");
  EXPECT_EQ(valor(3, "11"), "R$");
}

TEST_P(FrmParametrosTest, GravacaoRecusadaMantemAEdicao) {
  abre();
  blnSupervisor = false;
  clica(kVenda, celula(kVenda, 6, "08", ParametrosModel::Conteudo));
  frm->tdbConteudo->setText("Daruma");
  msgs().answer(ui::OK);
  QTest::mouseClick(frm->imgGeralG, Qt::LeftButton);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].title, "autorização de acesso negado");
  EXPECT_TRUE(frm->fraCont->isVisible());
  EXPECT_EQ(frm->tdbConteudo->text(), "Daruma");
  EXPECT_EQ(valor(6, "08"), "Afrac");
  // A supervisor now: the same frame saves.
  blnSupervisor = true;
  QTest::mouseClick(frm->imgGeralG, Qt::LeftButton);
  EXPECT_EQ(valor(6, "08"), "Daruma");
}

TEST_P(FrmParametrosTest, FalhaDoBancoAoGravarMantemAEdicaoEMostraOErro) {
  abre();
  // The database refuses every change of the table from now on.
  if (fresh->engine() == db::Engine::PostgreSQL) {
    cnnBanco.Execute("create function recusa_parametro() returns trigger language plpgsql as "
                     "$$ begin raise exception 'gravação recusada'; end $$");
    cnnBanco.Execute("create trigger recusa before update on parametros for each row execute function recusa_parametro()");
  } else {
    cnnBanco.Execute("create trigger recusa before update on parametros begin select raise(abort, 'gravação recusada'); end");
  }
  clica(kVenda, celula(kVenda, 6, "08", ParametrosModel::Conteudo));
  frm->tdbConteudo->setText("Daruma");
  msgs().answer(ui::OK);
  QTest::mouseClick(frm->imgGeralG, Qt::LeftButton);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith(QStringLiteral("Não foi possível gravar o parâmetro 6/08!\r")))
      << msgs().shown[0].text.toStdString();
  EXPECT_TRUE(msgs().shown[0].text.contains(QStringLiteral("gravação recusada")));
  EXPECT_EQ(msgs().shown[0].style, 16);
  EXPECT_EQ(msgs().shown[0].title, QStringLiteral("Erro de parametrização"));
  EXPECT_TRUE(frm->fraCont->isVisible());
  EXPECT_EQ(frm->fraCont->title(), "Conteúdo do Parametro 6/08");
  EXPECT_EQ(frm->tdbConteudo->text(), "Daruma");
  EXPECT_EQ(valor(6, "08"), "Afrac");
  EXPECT_EQ(exibido(kVenda, 6, "08"), "Afrac");
  EXPECT_TRUE(root->readFile("erros" + ui::clock().today().toString("yyyyMMdd") + ".log")
                  .contains("FrmParametros.imgGeralG_Click"));

  // Once the database takes it again, the same frame saves.
  cnnBanco.Execute("drop trigger recusa" + QString(fresh->engine() == db::Engine::PostgreSQL ? " on parametros" : ""));
  QTest::mouseClick(frm->imgGeralG, Qt::LeftButton);
  EXPECT_EQ(valor(6, "08"), "Daruma");
  EXPECT_FALSE(frm->fraCont->isVisible());
  EXPECT_EQ(msgs().shown.size(), 1);
}

TEST_P(FrmParametrosTest, SenhaMascaradaNaGradeENoQuadro) {
  abre();
  EXPECT_EQ(exibido(kVenda, 6, "77"), "******");
  clica(kVenda, celula(kVenda, 6, "77", ParametrosModel::Conteudo));
  EXPECT_EQ(frm->tdbConteudo->echoMode(), QLineEdit::Password);
  EXPECT_EQ(frm->tdbConteudo->text(), "");
  QTest::keyClicks(frm->tdbConteudo, "135790");
  QTest::mouseClick(frm->imgGeralG, Qt::LeftButton);
  EXPECT_TRUE(crypto::IsPasswordHash(valor(6, "77").toString()));
  EXPECT_TRUE(Param::ConfereSenhaLiberacao("135790"));
  EXPECT_EQ(exibido(kVenda, 6, "77"), "******");
  clica(kVenda, celula(kVenda, 6, "78", ParametrosModel::Conteudo));
  EXPECT_EQ(frm->tdbConteudo->echoMode(), QLineEdit::Normal);
  EXPECT_EQ(frm->tdbConteudo->text(), "Não");
}

TEST_P(FrmParametrosTest, AbaImpressoraEscolheNaListaDeImpressoras) {
  inclui(2, "11", "ESTACAO1", "Laser", "impressora", "", 0);
  abre();
  clica(kImpressora, celula(kImpressora, 2, "11", ParametrosModel::Conteudo, "ESTACAO1"));
  ASSERT_TRUE(frm->fraCont->isVisible());
  EXPECT_TRUE(frm->cboEscolhe->isVisible());
  EXPECT_FALSE(frm->tdbConteudo->isVisible());
  EXPECT_EQ(frm->cboEscolhe->currentText(), "Laser");
  frm->cboEscolhe->setCurrentIndex(1);
  QTest::keyClick(frm->cboEscolhe, Qt::Key_Return);
  EXPECT_TRUE(frm->imgGeralG->hasFocus());
  QTest::mouseClick(frm->imgGeralG, Qt::LeftButton);
  EXPECT_EQ(valor(2, "11", "ESTACAO1"), "PDF");
  // Another tab edits with the text box again.
  clica(kGeral, celula(kGeral, 3, "11", ParametrosModel::Conteudo));
  EXPECT_TRUE(frm->tdbConteudo->isVisible());
  EXPECT_FALSE(frm->cboEscolhe->isVisible());
}

TEST_P(FrmParametrosTest, AjudaDaLinha) {
  abre();
  clica(kGeral, celula(kGeral, 3, "11", ParametrosModel::Descricao));
  ASSERT_TRUE(frm->fraTeste->isVisible());
  EXPECT_EQ(frm->lblObs->toPlainText(), "Informe o símbolo referente a moeda corrente atual");
  EXPECT_FALSE(frm->fraCont->isVisible());
  QTest::mouseClick(frm->imgFechar, Qt::LeftButton);
  EXPECT_FALSE(frm->fraTeste->isVisible());
  clica(kGeral, celula(kGeral, 3, "11", ParametrosModel::Descricao));
  clica(kGeral, celula(kGeral, 3, "11", ParametrosModel::Comentario));
  EXPECT_FALSE(frm->fraTeste->isVisible());
  // The grid edits nothing in place.
  EXPECT_FALSE(frm->grade(kGeral)->model()->flags(celula(kGeral, 3, "11", ParametrosModel::Posicao)) &
               Qt::ItemIsEditable);
}

TEST_P(FrmParametrosTest, EscolhaDeArquivoSoPreencheOTexto) {
  const QString dados = root->parent() + "/dados";
  QDir().mkpath(dados);
  QFile(dados + "/nf2.sc$").open(QIODevice::WriteOnly);
  abre();
  clica(kGeral, celula(kGeral, 0, "22", ParametrosModel::Conteudo));
  QString pasta;
  testkit::modals().script("cdConfig_impres", [&](QWidget& w) {
    auto& d = static_cast<QFileDialog&>(w);
    pasta = d.directory().absolutePath();
    d.findChild<QLineEdit*>("fileNameEdit")->setText(dados + "/nf2.sc$");  // typed by the user
    static_cast<QDialog&>(d).accept();  // checks that the file exists
  });
  QTest::mouseClick(frm->imgGeralC, Qt::LeftButton);
  EXPECT_EQ(pasta, dados);
  EXPECT_EQ(frm->tdbConteudo->text(), dados + "/nf2.sc$");
  EXPECT_EQ(valor(0, "22"), dados + "/nf.sc$") << "nothing saved";
  testkit::modals().script("cdConfig_impres", [](QWidget& w) { static_cast<QFileDialog&>(w).reject(); });
  QTest::mouseClick(frm->imgGeralC, Qt::LeftButton);
  EXPECT_EQ(frm->tdbConteudo->text(), dados + "/nf2.sc$");
}

TEST_P(FrmParametrosTest, TamanhoVemEVoltaParaAsConfiguracoes) {
  settings::SaveSetting("Rezeza", "FrmParametros", "Height", "6000");
  settings::SaveSetting("Rezeza", "FrmParametros", "Width", "15360");
  abre();
  QCoreApplication::processEvents();
  // 15360 twips by 6000, wider only as far as the columns' texts need.
  EXPECT_EQ(frm->height(), 400);
  EXPECT_GE(frm->width(), 1024);
  // The caption column takes what the others leave of the grid's width, never under the
  // design's 4000 twips (the rest then scrolls).
  QTableView* v = frm->grade(kGeral);
  auto comentario = [v] {
    int outras = 0;
    for (int c = 0; c < v->model()->columnCount(); ++c)
      if (!v->isColumnHidden(c) && c != ParametrosModel::Comentario) outras += v->columnWidth(c);
    return qMax(267, v->viewport()->width() - outras);
  };
  EXPECT_EQ(v->columnWidth(ParametrosModel::Comentario), comentario());
  frm->resize(frm->width() + 100, 400);
  EXPECT_EQ(v->columnWidth(ParametrosModel::Comentario), comentario());
  frm->resize(700, 500);
  EXPECT_EQ(v->columnWidth(ParametrosModel::Comentario), 267);
  frm->close();
  EXPECT_EQ(settings::GetSetting("Rezeza", "FrmParametros", "Width"), "10500");
  EXPECT_EQ(settings::GetSetting("Rezeza", "FrmParametros", "Height"), "7500");
}

// A path longer than any window: its column is sized for its end (the file's name), the start
// gives way on the left, and the whole path is the cell's tooltip; the other columns keep
// their widths.
TEST_P(FrmParametrosTest, UmCaminhoLongoMostraOFimEOCaminhoInteiroNaDica) {
  abre();
  QCoreApplication::processEvents();
  QTableView* v = frm->grade(kGeral);
  const int conteudo = v->columnWidth(ParametrosModel::Conteudo);
  const int comentario = v->columnWidth(ParametrosModel::Comentario);
  QTemporaryDir pasta;
  const QString caminho = pasta.path() + "/" + QString("PASTA DAS LOJAS DE SÃO JOSÉ DOS CAMPOS/").repeated(4) + "nf.sc$";
  ASSERT_TRUE(QDir().mkpath(QFileInfo(caminho).path()));
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  edita(kGeral, 0, "22", caminho);
  EXPECT_EQ(valor(0, "22"), caminho);
  const QModelIndex i = celula(kGeral, 0, "22", ParametrosModel::Conteudo);
  EXPECT_EQ(i.data().toString(), caminho);
  EXPECT_EQ(i.data(Qt::ToolTipRole).toString(), caminho);
  EXPECT_EQ(i.data(widgets::ColunasAoConteudo::TextoMedido).toString(), "…/nf.sc$");
  EXPECT_LE(v->columnWidth(ParametrosModel::Conteudo), conteudo);
  EXPECT_EQ(v->columnWidth(ParametrosModel::Comentario), comentario);
  // A value that is no path keeps its comment as the tip and is measured whole.
  const QModelIndex n = celula(kGeral, 0, "12", ParametrosModel::Conteudo);
  EXPECT_FALSE(n.data(widgets::ColunasAoConteudo::TextoMedido).isValid());
  EXPECT_EQ(n.data(Qt::ToolTipRole).toString(), "Oculta Opções no Menu Principal?");
}

TEST_P(FrmParametrosTest, SegundaAberturaNaoRecarrega) {
  bool nova = false;
  frm = FrmParametros::Abre(nullptr, &nova);
  ASSERT_TRUE(frm);
  EXPECT_TRUE(nova);
  EXPECT_EQ(objFormAtivo, frm.data());
  cnnBanco.Execute("delete from parametros where par_tabela = 9 and par_posicao = '20'");
  EXPECT_EQ(FrmParametros::Abre(nullptr, &nova), frm.data());
  EXPECT_FALSE(nova);
  EXPECT_EQ(valor(9, "20"), "<nenhuma>") << "no second merge";
  frm->close();
  EXPECT_EQ(objFormAtivo, nullptr);
  EXPECT_EQ(FrmParametros::Aberta(), nullptr);
  QPointer<FrmParametros> outra = FrmParametros::Abre(nullptr, &nova);
  ASSERT_TRUE(outra);
  EXPECT_TRUE(nova);
  EXPECT_NE(valor(9, "20"), "<nenhuma>");
  frm = outra;
}

TEST_P(FrmParametrosTest, MesclaQueFalhaNaoAbreAJanela) {
  cnnBanco.Execute("drop table parametros");
  msgs().answer(ui::OK);
  EXPECT_EQ(FrmParametros::Abre(), nullptr);
  EXPECT_EQ(FrmParametros::Aberta(), nullptr);
  EXPECT_EQ(msgs().shown.size(), 1);
}

TEST_P(FrmParametrosTest, CtrlShiftF1DizONomeDaJanela) {
  abre();
  msgs().answer(ui::OK);
  frm->activateWindow();
  QTest::keyClick(frm->grade(kGeral), Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "(FrmParametros) / Geral");
  EXPECT_EQ(msgs().shown[0].style, 64);
  EXPECT_EQ(msgs().shown[0].title, "Nome do form e Modulo");
}

VESK_DB_SUITE(FrmParametrosTest);

}  // namespace

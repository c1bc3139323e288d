// The card-terminal report and its export through the terminal's script: instalments per
// terminal and customer by issue and by due date, the file's bytes, an empty result, a
// script error with its line, and the opener.

#include "reports/tests/RelatoriosFixture.h"

#include "platform/settings/Settings.h"
#include "platform/ui/Abridor.h"
#include "platform/vb/Cp1252.h"
#include "reports/sales/frmvenRelPos.h"
#include "tests/support/kit/AbridorGravado.h"

#include <QFile>
#include <QLineEdit>

using namespace relatoriostest;

namespace {

class RelatorioPosTest : public RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    abridor = std::make_shared<testkit::AbridorGravado>();
    abridorAntigo = ui::setAbridor(abridor);
  }
  void TearDown() override {
    ui::setAbridor(abridorAntigo);
    RelatoriosTest::TearDown();
  }
  // Card instalments of the sample's sales counted in the reports, by issue or due date.
  QString cartoes(bool vencimento) const {
    return QStringLiteral(" from pedidos a, nat_operacao n, pedidos_parcelas e, clifor b, cond_pagto c "
                          "where a.emp_codigo = 1 and a.est_codigo = 1 and a.emp_codigo = n.emp_codigo and "
                          "a.ped_natoper = n.no_codigo and a.ped_nocomp = n.no_comp and a.ped_tipo = 'S' and "
                          "n.no_relatorios = 1 and e.emp_codigo = a.emp_codigo and e.est_codigo = a.est_codigo and "
                          "e.ped_numero = a.ped_numero and e.ped_compl = a.ped_compl and e.parc_condicao = '000000003' "
                          "and b.cf_docto = a.cf_docto and c.emp_codigo = a.emp_codigo and c.cpr_num = a.cpr_num and ") +
           (vencimento ? "e.parc_vencto" : "a.ped_emissao") + " between ? and ?";
  }
  frmvenRelPos* janela() {
    auto* w = abre<frmvenRelPos>("frmvenRelPos");
    if (w) periodo(w, "01/02/2026", "30/04/2026");
    return w;
  }
  QString script(const char* nome, const QByteArray& texto) {
    const QString caminho = root->file(QString::fromLatin1(nome));
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
    return caminho;
  }
  void usaScript(int pos, const QString& caminho) {
    cnnBanco.Execute("update pos set pos_scripts = ? where emp_codigo = 1 and est_codigo = 1 and pos_numero = ?",
                     {caminho, pos});
  }
  std::shared_ptr<testkit::AbridorGravado> abridor;
  std::shared_ptr<ui::Abridor> abridorAntigo;
};

const QVariantList kPeriodoPs = {QDateTime(QDate(2026, 2, 1), QTime()), QDateTime(QDate(2026, 4, 30), QTime())};

TEST_P(RelatorioPosTest, InstalmentsPerTerminalAndCustomerByIssueAndByDueDate) {
  auto* w = janela();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->cmbPOS->count(), 4);  // all, and the three enabled terminals
  EXPECT_EQ(w->cmbPOS->itemText(0), "<todas as P.O.S>");
  EXPECT_FALSE(w->chkGera->isEnabled());
  EXPECT_TRUE(w->chkVendas->isChecked());
  EXPECT_TRUE(w->tdbPath->text().endsWith("/POS260710.txt")) << w->tdbPath->text().toStdString();
  for (bool vencimento : {false, true}) {
    (vencimento ? w->optVencimento : w->optPeriodo)->setChecked(true);
    roda(w);
    semMensagem();
    ASSERT_TRUE(paginas);
    const QStringList pdf = linhasPdf();
    EXPECT_EQ(valoresApos(pdf, "Total Geral:"),
              QList<double>{soma("select sum(e.parc_valor)" + cartoes(vencimento), kPeriodoPs)});
    QList<double> porPos;
    QStringList entradas;
    QSqlQuery q = cnnBanco.Run("select substr(a.rec_docto, 1, 8), sum(e.parc_valor)" + cartoes(vencimento) +
                                   " group by substr(a.rec_docto, 1, 8) order by 1",
                               kPeriodoPs);
    while (q.next()) {
      porPos << std::round(q.value(1).toString().toDouble() * 100) / 100;
      entradas << q.value(0).toString() + " - POS " + QString::number(q.value(0).toInt()) + " REDE";
    }
    EXPECT_EQ(valoresApos(pdf, "Total do P.O.S:"), porPos) << vencimento;
    EXPECT_TRUE(pdf.join('\n').contains("Período entre 01/02/2026 e 30/04/2026")) << vencimento;
    EXPECT_EQ(toc(), entradas);
    // One customer line per customer and terminal.
    QSqlQuery c = cnnBanco.Run("select count(distinct substr(a.rec_docto, 1, 8) || '|' || a.cf_docto)" + cartoes(vencimento),
                               kPeriodoPs);
    ASSERT_TRUE(c.next());
    EXPECT_EQ(valoresApos(pdf, "Total do Cliente:").size(), c.value(0).toInt());
  }
  // By due date a sale issued before the period shows with its instalment inside it.
  EXPECT_GT(soma("select count(*)" + cartoes(true) + " and a.ped_emissao < ?",
                 {kPeriodoPs[0], kPeriodoPs[1], kPeriodoPs[0]}),
            0);
}

TEST_P(RelatorioPosTest, OneTerminalAndATerminalWithoutARow) {
  auto* w = janela();
  w->cmbPOS->setCurrentIndex(w->cmbPOS->findText("POS 2 REDE"));
  EXPECT_TRUE(w->chkGera->isEnabled());
  w->chkGera->setChecked(true);
  w->cmbPOS->setCurrentIndex(0);
  EXPECT_FALSE(w->chkGera->isChecked());
  EXPECT_FALSE(w->chkGera->isEnabled());
  // A terminal key without its pos row: the heading is the key and " - ".
  cnnBanco.Execute("update pedidos set rec_docto = '00000007X' where emp_codigo = 1 and est_codigo = 1 and rec_docto like "
                   "'00000003%'");
  roda(w);
  semMensagem();
  EXPECT_TRUE(toc().contains("00000007 - "));
  w->cmbPOS->setCurrentIndex(w->cmbPOS->findText("POS 2 REDE"));
  roda(w);
  semMensagem();
  EXPECT_EQ(toc(), QStringList{"00000002 - POS 2 REDE"});
  EXPECT_EQ(valoresApos(linhasPdf(), "Total Geral:"),
            QList<double>{soma("select sum(e.parc_valor)" + cartoes(false) + " and a.rec_docto like '00000002%'",
                               kPeriodoPs)});
  w->optVencimento->setChecked(true);
  w->chkVendas->setChecked(false);
  fecha(w);
  for (auto [chave, valor] : {std::pair{"optVencimento", "True"}, std::pair{"optPeriodo", "False"},
                              std::pair{"chkVendas", "0"}, std::pair{"chkGera", "0"}})
    EXPECT_EQ(settings::GetSetting("Rezeza", "frmvenRelPos", chave, "?"), valor) << chave;
}

TEST_P(RelatorioPosTest, TheExportWritesTheScriptsTextInWindows1252WithCrlfAndOffersTheViewer) {
  const QString caminho = script("pos2.vbs",
                                 vb::toCp1252(u"Sub ImpPOMat(texto, rs)\r\n"
                                              "  Do While Not rs.EOF\r\n"
                                              "    texto = texto & \"Ç\" & rs(\"ped_numero\") & \";\" & "
                                              "FormatNumber(rs(\"parc_valor\"), 2) & vbCrLf\r\n"
                                              "    rs.MoveNext\r\n"
                                              "  Loop\r\n"
                                              "  texto = texto & \"FIM\"\r\n"
                                              "End Sub\r\n"));
  usaScript(2, caminho);
  auto* w = janela();
  w->cmbPOS->setCurrentIndex(w->cmbPOS->findText("POS 2 REDE"));
  w->chkGera->setChecked(true);
  const QString destino = root->file("saida_pos.txt");
  w->tdbPath->setText(destino);
  varTextoLayout = QStringLiteral("CAB;");  // handed over as it is
  msgs().answer(6);
  roda(w);
  esperaMensagem(QStringLiteral("Arquivos Gerado com sucesso!\rDeseja Abrir o Arquivo ?"), 68, "Confirmação");
  EXPECT_EQ(previews, 0);
  EXPECT_EQ(abridor->abertos, QStringList{destino});

  QString esperado = QStringLiteral("CAB;");
  QSqlQuery q = cnnBanco.Run("select a.ped_numero, e.parc_valor" + cartoes(false) +
                                 " and a.rec_docto like '00000002%' order by b.cf_nome, b.cf_docto, a.ped_numero, e.parc_numero",
                             kPeriodoPs);
  int n = 0;
  while (q.next()) {
    ++n;
    esperado += QStringLiteral("Ç") + q.value(0).toString() + ";" +
                QLocale(QLocale::Portuguese, QLocale::Brazil).toString(q.value(1).toString().toDouble(), 'f', 2) + "\r\n";
  }
  ASSERT_GT(n, 1);
  esperado += QStringLiteral("FIM\r\n");
  QFile f(destino);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  // Lines of one customer may come in any order of the engine: compare as sorted lines.
  auto linhas = [](QByteArray b) {
    QList<QByteArray> l = b.split('\n');
    std::sort(l.begin(), l.end());
    return l;
  };
  EXPECT_EQ(linhas(bytes), linhas(vb::toCp1252(esperado)));
  EXPECT_TRUE(bytes.endsWith("FIM\r\n"));
  EXPECT_TRUE(bytes.contains('\xC7'));  // "Ç" in Windows-1252

  // No rows in the period: the script still runs and the file holds its text.
  periodo(w, "01/01/2020", "31/01/2020");
  varTextoLayout = QString();
  msgs().answer(7);
  roda(w);
  esperaMensagem(QStringLiteral("Arquivos Gerado com sucesso!\rDeseja Abrir o Arquivo ?"), 68, "Confirmação");
  QFile g(destino);
  ASSERT_TRUE(g.open(QIODevice::ReadOnly));
  EXPECT_EQ(g.readAll(), QByteArray("FIM\r\n"));
  EXPECT_EQ(abridor->abertos.size(), 1);  // "No" opens nothing
}

TEST_P(RelatorioPosTest, ScriptMissingFailingOrNoDestinationAreReported) {
  auto* w = janela();
  w->cmbPOS->setCurrentIndex(w->cmbPOS->findText("POS 1 REDE"));
  w->chkGera->setChecked(true);
  msgs().answer(1);
  roda(w);
  esperaMensagem("O arquivo de script para geração do arquivo não está no local informado na parametrização!", 16, "Erro");

  usaScript(1, script("pos1.vbs", "Sub ImpPOMat(texto, rs)\r\n  texto = \"a\"\r\n  texto = 1 / 0\r\nEnd Sub\r\n"));
  w->tdbPath->setText(root->file("falha.txt"));
  msgs().answer(1);
  roda(w);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("Ocorreu um erro na impressão. Não é possível prosseguir!\r"));
  EXPECT_TRUE(msgs().shown[0].text.contains("Linha: 3 Coluna: ")) << msgs().shown[0].text.toStdString();
  EXPECT_EQ(msgs().shown[0].style, 64);
  EXPECT_EQ(msgs().shown[0].title, "Impressão Matricial");
  msgs().shown.clear();
  EXPECT_FALSE(QFile::exists(root->file("falha.txt")));
  EXPECT_TRUE(root->readFile("erros" + ui::clock().today().toString("yyyyMMdd") + ".log").contains("imppedord.imppomat"));

  usaScript(1, script("pos1.vbs", "Sub ImpPOMat(texto, rs)\r\n  texto = \"a\"\r\nEnd Sub\r\n"));
  w->tdbPath->clear();
  msgs().answer(1);
  roda(w);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.endsWith("Linha: 0 Coluna: 0")) << msgs().shown[0].text.toStdString();
  msgs().shown.clear();
  EXPECT_TRUE(abridor->abertos.isEmpty());
}

VESK_DB_SUITE(RelatorioPosTest);

}  // namespace

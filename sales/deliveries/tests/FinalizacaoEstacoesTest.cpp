// Two clerks finish one list of deliveries at once on one PostgreSQL, each a process of this
// executable listing them in the opposite order, each finishing window filled after a pause as a
// person fills it (the instalment switched to received at the door, the cash entered, Confirm
// through to the payment postings). Neither waits on the other crosswise, neither fails, and
// every delivery is finished and paid once.
//
// The worker is a disabled test run in the child processes (VESK_ENTREGA_* name its database,
// its login, its order, its pause and the file it writes its result to).

#include "sales/deliveries/LoteEntregas.h"
#include "sales/deliveries/frmvenEntregas4.h"
#include "sales/deliveries/tests/EntregasFixture.h"
#include "sales/posting/tests/Estacoes.h"

#include "platform/ui/Clock.h"
#include "platform/vb/Error.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaNumero.h"
#include "tests/support/main/ScriptedModals.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

namespace {

using namespace entteste;

constexpr int kEntregas = 6;
constexpr int kPausaMs = 250;  // a person at each window

class FinalizacaoEstacoesTest : public EntregasTest {
 protected:
  void SetUp() override {
    EntregasTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    sql("insert into especies (esp_codigo, esp_descricao, esp_desabilitado) values (1, 'DINHEIRO', 'N')");
    parametro(6, "14", "Prazo;1");
    parametro(6, "15", "Recebido (caixa);2");
    parametro(6, "16", "Cartão;3");
    parametro(6, "17", "Contra-Entrega;4");
    parametro(6, "76", "4");
    for (const char* login : {"caixa1", "caixa2"})
      sql("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status) values (1, ?, ?, 'A')",
          {QString::fromLatin1(login), finteste::kDia});
    for (int n = 1; n <= kEntregas; ++n) {
      entrega(n, entregas::EmTransito, "A", 1, finteste::kDia, {{"30", vendas::kParcelaEntrega}});
    }
  }
  qint64 um(const QString& s) {
    const QStringList l = linhas(s);
    return l.isEmpty() ? -1 : l.first().toLongLong();
  }
};

TEST_P(FinalizacaoEstacoesTest, TwoClerksFinishOneListInOppositeOrdersAndEachDeliveryIsPaidOnce) {
  if (cnnBanco.engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "two clerks' stations need PostgreSQL";
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  std::vector<std::unique_ptr<QProcess>> clerks;
  for (int i = 1; i <= 2; ++i) {
    QProcessEnvironment env = postingtest::AmbienteEstacao();
    env.insert("VESK_ENTREGA_CONEXAO", fresh->connectionText());
    env.insert("VESK_ENTREGA_LOGIN", QStringLiteral("caixa%1").arg(i));
    env.insert("VESK_ENTREGA_ORDEM", i == 1 ? "asc" : "desc");
    env.insert("VESK_ENTREGA_PAUSA", QString::number(kPausaMs));
    env.insert("VESK_ENTREGA_SAIDA", pasta.filePath(QStringLiteral("saida%1").arg(i)));
    clerks.push_back(postingtest::NovaEstacao(env, pasta.filePath(QStringLiteral("registro%1").arg(i))));
  }
  for (auto& p : clerks) postingtest::IniciaEstacao(*p, "EntregaTrabalhador.DISABLED_FinalizaALista");
  int movidas = 0, ignoradas = 0;
  for (int i = 0; i < 2; ++i) {
    const bool terminou = postingtest::TerminaEstacao(*clerks[size_t(i)], 120000);
    QFile registro(pasta.filePath(QStringLiteral("registro%1").arg(i + 1)));
    registro.open(QIODevice::ReadOnly);
    EXPECT_TRUE(terminou) << registro.readAll().toStdString();
    QFile saida(pasta.filePath(QStringLiteral("saida%1").arg(i + 1)));
    ASSERT_TRUE(saida.open(QIODevice::ReadOnly));
    const QStringList campos = QString::fromUtf8(saida.readAll()).trimmed().split(' ');
    ASSERT_EQ(campos.size(), 2) << campos.join(' ').toStdString();
    movidas += campos[0].toInt();
    ignoradas += campos[1].toInt();
  }
  // Each delivery finished by one clerk, each listed by both: one finished it, the other skipped it.
  EXPECT_EQ(movidas, kEntregas);
  EXPECT_EQ(ignoradas, kEntregas);
  EXPECT_EQ(um("select count(*) from entregas where ent_status = 2"), kEntregas);
  EXPECT_EQ(um("select count(*) from entregas_status where ent_st_status = 2"), kEntregas);
  EXPECT_EQ(um("select count(*) from entregas e where (select count(*) from entregas_status s where s.ped_numero = "
               "e.ped_numero and s.ent_st_status = 2) <> 1"),
            0);
  // Paid once: one drawer movement of 30 per delivery, every instalment received and settled.
  EXPECT_EQ(um("select count(*) from mov_caixa"), kEntregas);
  EXPECT_EQ(linhas("select sum(esp_valor) from mov_caixa_esp"), QStringList{QString::number(30 * kEntregas)});
  EXPECT_EQ(um("select count(*) from pedidos_parcelas where parc_condicao <> '000000002'"), 0);
  EXPECT_EQ(um("select count(*) from receber_detalhe where rd_saldo <> 0"), 0);
}

VESK_DB_SUITE(FinalizacaoEstacoesTest);

// One clerk: the deliveries in transit in its order, each finishing window filled after the
// pause and confirmed. Writes how many it finished and how many it skipped.
TEST(EntregaTrabalhador, DISABLED_FinalizaALista) {
  const QString conexao = qEnvironmentVariable("VESK_ENTREGA_CONEXAO");
  const QString login = qEnvironmentVariable("VESK_ENTREGA_LOGIN");
  const bool crescente = qEnvironmentVariable("VESK_ENTREGA_ORDEM") == QLatin1String("asc");
  const int pausa = qEnvironmentVariableIntValue("VESK_ENTREGA_PAUSA");
  QFile saida(qEnvironmentVariable("VESK_ENTREGA_SAIDA"));
  ASSERT_FALSE(conexao.isEmpty());
  ASSERT_TRUE(saida.open(QIODevice::WriteOnly | QIODevice::Truncate));
  const auto raiz = postingtest::AbreEstacao(conexao, login, login);
  static_cast<ui::FakeClock&>(ui::clock()).set(QDateTime(finteste::kDia, QTime(10, 0)));

  QVector<entregas::LinhaLote> lista;
  QSqlQuery q = cnnBanco.Run(QStringLiteral("select ped_numero from entregas where ent_status = 1 order by ped_numero ") +
                             (crescente ? "asc" : "desc"));
  while (q.next()) lista.push_back({chave(q.value(0).toLongLong()), entregas::EmTransito});
  q.finish();
  ASSERT_EQ(lista.size(), kEntregas);

  int jaRecebidas = 0;
  // A delivery the other clerk finished while this window was being filled is told at Confirm.
  testkit::messages().answerAll();
  for (int i = 0; i < lista.size(); ++i)
    testkit::modals().script("frmvenEntregas4", [pausa, &jaRecebidas](QWidget& d) {
      auto& f = static_cast<frmvenEntregas4&>(d);
      QThread::msleep(static_cast<unsigned long>(pausa));
      // The other clerk committed this delivery between the batch's look and the window's: its
      // instalment shows as received, and the clerk closes the window.
      if (f.grdPARCELAS->model()->index(0, 3).data().toString() == QLatin1String("Recebido (caixa)")) {
        ++jaRecebidas;
        f.cmdCancelar->click();
        return;
      }
      ASSERT_TRUE(f.grdPARCELAS->model()->setData(f.grdPARCELAS->model()->index(0, 3), "Recebido (caixa)"));
      f.cmbESPECIE->setCurrentIndex(f.cmbESPECIE->findText("DINHEIRO"));
      f.cmbESPECIE_Click();
      f.tdbVALESP->setValor(30);
      f.tdbVALESP_Enter();
      f.cmdConfirmar->click();
    });
  // As the delivery desk opens the window for each delivery of the batch.
  const auto finaliza = [](const entregas::ChaveEntrega& k, const entregas::ComecaFinalizacao& comeca) {
    frmvenEntregas4 w;
    w.aoConfirmar = comeca;
    w.SetPedido(k.emp_codigo, k.est_codigo, double(k.ped_numero), k.ped_compl);
    ui::modals().exec(w);
    if (!w.erroPostagem.isEmpty()) throw vb::Error(w.erroNumero ? w.erroNumero : vb::ErrDatabase, w.erroPostagem);
    return w.bFinalizaEntrega;
  };
  const entregas::ResultadoLote r =
      entregas::ExecutaLote(cnnBanco, lista, entregas::Operacao::Finalizacao, login, {}, {}, finaliza);
  EXPECT_FALSE(r.falhou) << r.erro.toStdString();
  QTextStream(&saida) << r.movidas << ' ' << r.ignoradas + jaRecebidas << '\n';
  cnnBanco.Close();
  Sessao::Reinicia();
}

}  // namespace

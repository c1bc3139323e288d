// The fiscal file of a day of the volume sample's year, written by the window as after a Z
// reduction: each printer's file holds that printer's coupons, items and payments of the day
// and its reduction, and nothing of the other printers or days.

#include "common/Sessao.h"
#include "db/lib/Amostra.h"
#include "db/lib/Volume.h"
#include "fiscal/frmGeracaoArquivoCAT.h"
#include "platform/vb/Convert.h"
#include "platform/widgets/CaixaData.h"
#include "tests/support/kit/Session.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <map>

namespace {

class ArquivoFiscalVolumeTest : public testkit::SessionTest {
 protected:
  qint64 numero(const QString& sql, const QVariantList& v = {}) {
    QSqlQuery q = cnnBanco.Run(sql, v);
    return q.next() ? q.value(0).toLongLong() : -1;
  }
};

TEST_P(ArquivoFiscalVolumeTest, ADaysFileOfEachPrinterHoldsThatPrintersSalesOfTheDay) {
  Amostra::CarregaAmostra(cnnBanco);
  ASSERT_TRUE(Amostra::CarregaVolume(cnnBanco, {200, QDate(2026, 6, 30)}).carregada);
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  struct Balcao {
    int emp, est;
    const char* login;
  };
  const Balcao balcoes[] = {{1, 1, "supervisor"}, {1, 1, "caixa2"}, {1, 2, "caixa3"}, {2, 1, "caixa3"}};
  frmGeracaoArquivoCAT w;
  int arquivos = 0;
  for (int b = 0; b < 4; ++b) {
    const QString ecf = Amostra::EcfVolume(b);
    cnnBanco.Execute("insert into parametros_ecf (par_tabela, par_posicao, par_estacao, par_descricao) values (0, '39', ?, ?)",
                     {ecf, pasta.path() + QStringLiteral("/CAIXA00%1").arg(b + 1)});
    const QString doBalcao = " from pedidos p where p.emp_codigo = ? and p.est_codigo = ? and p.login_id = ? and "
                             "p.ped_numero > 100000";
    const QString vendas = doBalcao + " and p.ped_emissao >= ? and p.ped_emissao < ?";
    // The counter's busiest day of March.
    QDate dia;
    {
      QSqlQuery q = cnnBanco.Run("select p.ped_emissao, count(*)" + doBalcao +
                                     " and p.ped_emissao >= ? and p.ped_emissao < ? group by p.ped_emissao order by 2 desc, 1",
                                 {balcoes[b].emp, balcoes[b].est, QString::fromLatin1(balcoes[b].login),
                                  QDate(2026, 3, 1).startOfDay(), QDate(2026, 4, 1).startOfDay()});
      ASSERT_TRUE(q.next()) << b;
      dia = vb::CDate(cnnBanco.fromDb(q.value(0), false)).date();
    }
    const QVariantList periodo{dia.startOfDay(), dia.addDays(1).startOfDay()};
    const QVariantList chave{balcoes[b].emp, balcoes[b].est, QString::fromLatin1(balcoes[b].login), periodo[0], periodo[1]};
    const qint64 cupons = numero("select count(*)" + vendas, chave);
    const qint64 itens = numero("select count(*) from pedidos_itens i where exists (select 1" + vendas +
                                    " and p.emp_codigo = i.emp_codigo and p.est_codigo = i.est_codigo and "
                                    "p.ped_numero = i.ped_numero and p.ped_compl = i.ped_compl)",
                                chave);
    const qint64 crz = numero("select rz_num_crz from nfp_e12 where rz_ecf = ? and rz_dt_movimento >= ? and rz_dt_movimento < ?",
                              {ecf, periodo[0], periodo[1]});
    ASSERT_GT(crz, 0) << b;

    w.Ativa();
    w.txtDataGeracao->setTexto(dia.toString("dd/MM/yyyy"));
    w.txtReducao->setText(QString::number(crz));
    w.cmbECF->setEditText(ecf);
    QTest::mouseClick(w.cmdGerar, Qt::LeftButton);
    ASSERT_GT(w.listLog->count(), 0);
    EXPECT_EQ(w.listLog->item(w.listLog->count() - 1)->text(), "Geração executada com sucesso") << b;

    const QStringList nomes = QDir(pasta.path()).entryList({QStringLiteral("CAIXA00%1.*").arg(b + 1)}, QDir::Files);
    ASSERT_EQ(nomes.size(), 1) << b;
    QFile f(pasta.path() + "/" + nomes[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    std::map<QByteArray, qint64> linhas;
    for (const QByteArray& l : f.readAll().split('\n'))
      if (!l.isEmpty()) ++linhas[l.left(3)];
    const std::map<QByteArray, qint64> esperado = {{"E00", 1}, {"E01", 1}, {"E02", 1},      {"E12", 1},     {"E13", 4},
                                                   {"E14", cupons}, {"E15", itens}, {"E16", 1}, {"E21", cupons}, {"EAD", 1}};
    EXPECT_EQ(linhas, esperado) << b;
    ++arquivos;
  }
  EXPECT_EQ(arquivos, 4);
}

VESK_DB_SUITE(ArquivoFiscalVolumeTest);

}  // namespace

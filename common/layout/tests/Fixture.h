#pragma once
// The fixture of the layout runner's tests: a session on each engine at company 1 and
// establishment 1, an active window that owns a script engine, a file printer
// "Matricial", and the status texts the routines show.

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/layout/ControleScript.h"
#include "common/layout/RotinaDocumento.h"
#include "platform/db/Recordset.h"
#include "platform/print/RawPrinter.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Screen.h"
#include "tests/support/kit/Session.h"

#include <QDir>
#include <QFile>
#include <QWidget>
#include <functional>
#include <memory>

namespace layouttest {

inline constexpr char kImpressora[] = "Matricial";

class LayoutTest : public testkit::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    if (IsSkipped()) return;
    intEmpresa = 1;
    intEstab = 1;
    cnnBanco.Execute("insert into estabelecimentos (emp_codigo, est_codigo, est_fantasia) values (1, 1, ?)",
                     {QStringLiteral("Farmácia Centro")});
    janela = std::make_unique<QWidget>();
    new ImpPedOrc::ControleScript(janela.get());
    objFormAtivo = janela.get();
    saida = root->file("matricial.prn");
    print::addFilePrinter(kImpressora, saida);
    QObject::connect(&ui::screen(), &ui::Screen::panelChanged, janela.get(), [this](int painel, const QString& t) {
      if (painel == 5) status << t;
    });
  }

  void TearDown() override {
    print::removeFilePrinter(kImpressora);
    objFormAtivo = nullptr;
    janela.reset();
    SessionTest::TearDown();
  }

  ui::FakeClock& relogio() { return static_cast<ui::FakeClock&>(ui::clock()); }
  script::ScriptControl& motor() { return ImpPedOrc::MotorDe(janela.get()); }

  // Writes a layout file in the folder "dados" of the install root; returns its path.
  QString arquivo(const QString& nome, const QByteArray& bytes) {
    QDir().mkpath(root->file("dados"));
    const QString caminho = root->file("dados/" + nome);
    QFile f(caminho);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return caminho;
  }

  // The layout path of a document kind, for all stations.
  void parametro(const QString& chave, const QString& valor) {
    cnnBanco.Execute("delete from parametros where par_tabela = 0 and par_posicao = ?", {chave});
    cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) "
                     "values (0, ?, 'GERAL', ?)",
                     {chave, valor});
  }

  // A layout for a document kind: the file, and the parameter pointing at it.
  QString layout(ImpPedOrc::Documento d, const QString& codigo) {
    const QString caminho = arquivo("teste" + ImpPedOrc::Dados(d).parametro.codigo() + ".sc$", codigo.toUtf8());
    parametro(ImpPedOrc::Dados(d).parametro.codigo(), caminho);
    return caminho;
  }

  // A document routine as the printing module writes them: the frame's steps over the
  // arguments `extra`, after the output and the establishment row. `preenche` stands for
  // the document's queries; `encontrado` false ends there as a document that is not found.
  void imprime(ImpPedOrc::Documento d, QVariantList& extra, const QString& impressora = kImpressora,
               const std::function<void(ImpPedOrc::RotinaDocumento&)>& preenche = {}, bool encontrado = true) {
    ImpPedOrc::RotinaDocumento r(d);
    r.Executa([&] {
      if (!r.Inicia(impressora)) return;
      consultou = true;
      r.PreenchendoCampos();
      if (preenche) preenche(r);
      if (!encontrado) return;
      db::Recordset estabelecimento;
      if (!r.LendoLayout(&estabelecimento)) return;
      QVariantList args{QVariant(), r.Recordset(estabelecimento)};
      args += extra;
      r.Imprime(r.ExecutaLayout(args));
      extra = args.mid(2);
    });
  }
  void imprime(ImpPedOrc::Documento d) {
    QVariantList nenhum;
    imprime(d, nenhum);
  }

  QByteArray impresso() const {
    QFile f(saida);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  bool impressoraUsada() const { return QFile::exists(saida); }
  QString logErros() const { return root->readFile("erros20260115.log"); }
  static QString statusPadrao() {
    return QStringLiteral("Empresa/Estab.: 1/1 -> Farmácia Centro / Usuário: supervisor / Servidor: servidor");
  }

  std::unique_ptr<QWidget> janela;
  QString saida;
  QStringList status;
  bool consultou = false;
};

}  // namespace layouttest

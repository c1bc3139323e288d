#include "db/lib/ImpressorasAmostra.h"

#include "common/FuncoesDiv.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "common/regras/Impressoras.h"
#include "platform/settings/IniFile.h"

#include <QDir>
#include <iterator>

namespace ImpressorasAmostra {

namespace {

// Printer kind -> the sample's printer and its file.
struct Impressora {
  const char* nome;
  const char* arquivo;
};
constexpr Impressora kImpressoras[] = {
    {"Arquivo Notas Fiscais", "impressao/notas-fiscais.txt"},
    {"Arquivo Pedidos", "impressao/pedidos.txt"},
    {"Arquivo Boletos", "impressao/boletos.txt"},
    {"Arquivo Duplicatas", "impressao/duplicatas.txt"},
    {"Arquivo Caixa", "impressao/caixa.txt"},
    {"Arquivo OS", "impressao/os.txt"},
    {"Arquivo Comprovantes", "impressao/comprovantes.txt"},  // kinds 7 and 8: the sale's receipts
    {"Arquivo Comprovantes", "impressao/comprovantes.txt"},
    {"Arquivo Promissorias", "impressao/promissorias.txt"},
    {"Arquivo Cancelamentos", "impressao/cancelamentos.txt"},
    {"Arquivo Consignacao", "impressao/consignacao.txt"},
};

}  // namespace

QStringList Entradas() {
  QStringList e;
  for (const Impressora& i : kImpressoras) {
    const QString entrada = QString::fromLatin1(i.nome) + QLatin1Char('=') + QString::fromLatin1(i.arquivo);
    if (!e.contains(entrada)) e << entrada;
  }
  return e;
}

int Prepara(const QString& raiz, const QString& estacao) {
  const QString ini = QDir(raiz).filePath(QStringLiteral("vesk.ini"));
  if (settings::IniFile::read(ini, QStringLiteral("Impressoras"), QStringLiteral("Arquivos")).trimmed().isEmpty())
    settings::IniFile::write(ini, QStringLiteral("Impressoras"), QStringLiteral("Arquivos"), Entradas().join(QLatin1Char(';')));
  QDir().mkpath(QDir(raiz).filePath(QStringLiteral("impressao")));
  int postos = 0;
  for (short tipo = 1; tipo <= short(std::size(kImpressoras)); ++tipo) {
    const Param::ParamKey chave = Param::ImpressoraDocumento(tipo);
    if (!Param::LeParametro(chave, false, estacao).isEmpty()) continue;
    const QString descricao = FuncoesDiv::DescricaoImpressora(tipo);
    Param::GravaParametro(chave, QString::fromLatin1(kImpressoras[tipo - 1].nome), descricao, estacao, tipo,
                          QStringLiteral("IMPRESSORA"), descricao);
    ++postos;
  }
  return postos;
}

}  // namespace ImpressorasAmostra

#include "sales/slip/EstadoComanda.h"

namespace Comanda {

QString CodigoTipoParcela(int n) { return QStringLiteral("%1").arg(n, 9, 10, QLatin1Char('0')); }

EstadoComanda::EstadoComanda() {
  xaTiposParcela.ReDim(1, 0, 0, 2);
  RecriaArrays();
}

void EstadoComanda::RecriaArrays() {
  XAItens.ReDim(1, 0, 0, kUltimaColunaItens);
  xaParcelasVenda.ReDim(1, 0, 0, 3);
  xaEspeciesVenda.ReDim(1, 0, 0, 2);
  xaChequesVenda.ReDim(1, 0, 0, 9);
}

void EstadoComanda::EsqueceVenda() {
  wCon_Web.clear();
  QtdeControlado = 0;
  dblDescontoConvenio = vb::Currency();
  lngPosConvenio = 0;
  blnOrcamento = false;
  blnComandaCarregada = false;
  strAutorizacaoFP.clear();
  blnAutorizacaoFPDesfeita = false;
  for (QString* c : {&cliNome, &cliCNPJ, &cliInsEst, &cliEnder, &cliBairro, &cliCep, &cliCidade, &cliUF, &cliFone})
    c->clear();
}

int EstadoComanda::Linhas() const { return XAItens.Count(1); }

}  // namespace Comanda

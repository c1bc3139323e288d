-- The benefit programmes as the order-slip sale reads them until their own windows come:
-- the laboratory programme's confirmed items by transaction NSU, and the government
-- programme's request items (one request at a time for the whole installation).
create table novartis_efetivado_itens (
  id          {{AUTO_ID}},
  nsu_adm     varchar(20),
  prod_codigo varchar(20)
);
create index novartis_efetivado_itens_nsu on novartis_efetivado_itens (nsu_adm);
create table spool_farmaciapopularpre (
  id          {{AUTO_ID}},
  prod_codigo varchar(20),
  quantidade  numeric(19,4)
);

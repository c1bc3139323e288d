-- The database copy of the fiscal printer's records (one table per record kind of the tax
-- authority's fiscal file) and the software-house row of that file. Counters and amounts
-- are whole numbers (hundredths, thousandths, the printer's own digits): a grand total has
-- up to 18 digits, so they are 64-bit integers. Each code column is the primary key, taken
-- as the largest plus one by the insert itself.

create table nfp_e14 (
  st_codigo            bigint      not null primary key,
  st_contador_doc      bigint      not null,
  st_num_coo           varchar(10),
  st_dt_inicio_emissao timestamp,
  st_nome_cliente      varchar(40),
  st_doc_cliente       bigint,
  st_ecf               varchar(30) not null,
  st_cancelado         varchar(1)  default 'N',
  st_subtotal          bigint,
  st_vl_liq_cupom      bigint,
  st_acrescimo         bigint,
  st_tipo_acrescimo    varchar(1),
  st_desconto          bigint,
  st_tipo_desconto     varchar(1),
  st_ordem_ac_dc       varchar(1)
);
create index nfp_e14_coo on nfp_e14 (st_contador_doc, st_ecf);

create table nfp_e15 (
  it_codigo            bigint       not null primary key,
  it_contador_doc      bigint       not null,
  it_num_coo           bigint,
  it_num_item          integer      not null,
  it_descricao         varchar(100),
  it_quantidade        bigint,
  it_valor_unit        bigint,
  it_desconto          bigint       default 0,
  it_acrescimo         bigint       default 0,
  it_valor_liq         bigint,
  it_totalizador_parc  varchar(10),
  it_arred_trunc       varchar(1),
  it_decimais_qtde     smallint,
  it_decimais_vlr_unit smallint,
  it_ecf               varchar(30)  not null,
  it_unidade           varchar(6),
  it_cancelado         varchar(1)   default 'N',
  it_cod_prod          varchar(20),
  it_cancel_acrescimo  bigint       default 0,
  it_qtde_cancelada    bigint       default 0,
  it_valor_cancelado   bigint       default 0
);
create index nfp_e15_item on nfp_e15 (it_contador_doc, it_ecf, it_num_item);

create table nfp_e21 (
  fp_codigo        bigint      not null primary key,
  fp_num_coo       bigint,
  fp_num_ccf       bigint,
  fp_num_gnf       bigint      default 0,
  fp_descricao     varchar(60),
  fp_valor_pago    bigint,
  fp_estorno       varchar(1)  default 'N',
  fp_ecf           varchar(30) not null,
  fp_valor_estorno bigint      default 0
);
create index nfp_e21_ccf on nfp_e21 (fp_num_ccf, fp_ecf);

create table nfp_e16 (
  de_codigo      bigint      not null primary key,
  de_num_coo     bigint      not null,
  de_num_gnf     bigint      default 0,
  de_num_grg     bigint      default 0,
  de_num_cdc     bigint      default 0,
  de_num_crz     bigint,
  de_denominacao varchar(2),
  de_dt_final    timestamp,
  de_ecf         varchar(30) not null,
  de_hr_final    varchar(8)
);
create index nfp_e16_coo on nfp_e16 (de_num_coo, de_ecf);

create table nfp_e12 (
  rz_num_crz            bigint      not null,
  rz_ecf                varchar(30) not null,
  rz_num_coo            bigint,
  rz_num_cro            bigint,
  rz_dt_movimento       timestamp,
  rz_dt_emissao         timestamp,
  rz_hr_emissao         varchar(8),
  rz_venda_bruta_diaria bigint,
  rz_flag_desc_issqn    varchar(1),
  primary key (rz_num_crz, rz_ecf)
);

create table nfp_e01 (
  ie_codigo         bigint      not null primary key,
  ie_cnpj_estab     varchar(20),
  ie_cmd_geracao    varchar(10),
  ie_ecf            varchar(30) not null,
  ie_ver_biblioteca varchar(20),
  ie_ver_ato_cotepe varchar(10),
  ie_crz_inicial    bigint,
  ie_crz_final      bigint,
  ie_dt_inicial     timestamp,
  ie_dt_final       timestamp
);
create index nfp_e01_crz on nfp_e01 (ie_ecf, ie_crz_final);

create table nfp_e02 (
  ic_codigo            bigint       not null primary key,
  ic_cnpj_contribuinte varchar(20),
  ic_insc_estadual     varchar(20),
  ic_nome_contribuinte varchar(40),
  ic_endereco          varchar(120),
  ic_data_cadastro     varchar(20),
  ic_hora_cadastro     varchar(20),
  ic_cro               varchar(20),
  ic_ecf               varchar(30)  not null,
  ic_num_usuario       integer,
  ic_gt                bigint,
  ic_data_reducao      timestamp,
  ic_crz               bigint
);
create index nfp_e02_crz on nfp_e02 (ic_ecf, ic_crz);

create table nfp_e13 (
  drz_crz             bigint      not null,
  drz_ecf             varchar(30) not null,
  drz_totalizador     varchar(7)  not null,
  drz_valor_acumulado bigint,
  primary key (drz_crz, drz_ecf, drz_totalizador)
);

create table nfp_e00 (
  sh_cnpj              varchar(20)  not null primary key,
  sh_insc_estadual     varchar(20),
  sh_insc_municipal    varchar(20),
  sh_nome              varchar(60),
  sh_nome_aplicativo   varchar(60),
  sh_ecf               varchar(30),
  sh_versao_aplicativo varchar(20),
  sh_dados_aplicativo1 varchar(255),
  sh_dados_aplicativo2 varchar(255)
);

-- What the coupon writers read from the sale: the coupon's COO and total on the order, the
-- item's description, quantity, prices, unit and printer tax code.
alter table pedidos add column ped_numcf integer;
alter table pedidos add column ped_total numeric(19,4);
alter table pedidos_itens add column item_descr varchar(120);
alter table pedidos_itens add column item_vlunit numeric(19,4);
alter table pedidos_itens add column item_total numeric(19,4);
alter table pedidos_itens add column item_unidade varchar(6);
alter table pedidos_itens add column imp_ecf varchar(10);

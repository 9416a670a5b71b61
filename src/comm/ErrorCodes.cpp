#include "comm/ErrorCodes.h"

#include <span>

namespace QuendrixAPI {
namespace {

struct ErrorText {
  int code;
  const char* text;
};

constexpr ErrorText kBaseTexts[] = {
    {kSuccess, "[QXI]成功."},
    {kErrTimeout, "[QXI]通讯超时."},
    {kErrConnect, "[QXI]无法和服务器建立连接[C]，请检查服务器的IP和端口号."},
    {kErrSend, "[QXI]发送数据出错."},
    {kErrReceive, "[QXI]接收数据出错."},
    {kErrNoResult, "[QXI]内部错误，没有结果."},
    {kErrHandshake, "[QXI]无法和服务器正常通讯[E]，请检查服务器的IP和端口号."},
    {kErrLogin, "[QXI]无法和服务器正常通讯[L]，请检查服务器的IP和端口号."},
    {kErrBadArgument, "[QXI]调用参数错误."},
    {kErrAlreadyInitialised, "[QXI]已经初始化过了."},
    {kErrInitialisation, "[QXI]初始化错误."},
    {kErrNotInitialised, "[QXI]接口还没有初始化."},
    {kErrStart, "[QXI]接口启动失败."},
    {kErrStop, "[QXI]接口停止失败."},
    {kErrNotConnected, "[QXI]和服务器的连接还未建立，无法执行命令."},
    {kErrAlreadyStarted, "[QXI]接口已经启动了."},
    {kErrPushCallbackSet, "[QXI]定义了回调函数，无法通过API接收推送数据."},
    {kErrCreateSocket, "[QXI]无法创建连接的socket套接字，连接失败."},
    {kErrResolve, "[QXI]无法解析域名，请检查服务器地址设置是否正确，连接失败."},
    {kErrSocksNeedsAddress, "[QXI]SOCKS代理不支持域名，连接失败."},
    {kErrSocksConnect, "[QXI]无法连接SOCKS代理服务器，可能SOCKS代理服务器没开或者设置错误，连接失败."},
    {kErrSocksSend, "[QXI]无法向SOCKS代理服务器发送数据，连接失败."},
    {kErrSocksReceive, "[QXI]无法从SOCKS代理服务器接收数据，连接失败."},
    {kErrSocksPassword, "[QXI]SOCKS代理服务器密码校验失败，连接失败."},
    {kErrRefused, "[QXI]服务器拒绝连接，可能服务器没开或者端口号设置不对，连接失败."},
    {kErrConnectTimeout, "[QXI]服务器没有找到，可能是服务器地址设置错误，连接超时."},
    {kErrNoRoute, "[QXI]没有能够到达服务器的路由，可能本地网络设置有问题，连接失败."},
    {kErrHttpConnect, "[QXI]无法连接HTTP代理服务器，可能HTTP代理服务器没开或者设置错误，连接失败."},
    {kErrHttpSend, "[QXI]无法向HTTP代理服务器发送数据，连接失败."},
    {kErrHttpReceive, "[QXI]无法从HTTP代理服务器接收数据，连接失败."},
    {kErrHttpPassword, "[QXI]HTTP代理服务器密码校验失败，连接失败."},
    {kErrConnectionNumber, "[QXI]系统错误，连接号越界，无法进行操操作."},
    {kErrFirstExitEvent, "[QXI]检查到退出信号1."},
    {kErrSecondExitEvent, "[QXI]检查到退出信号2."},
};

constexpr ErrorText kEntryTexts[] = {
    {kErrCustomerCheck, "[QXI_B2C]客户号校验失败."}, {kErrMarketFlag, "[QXI_B2C]行情标志无效."},
    {kErrSubscribe, "[QXI_B2C]订阅行情失败."},       {kErrUnsubscribe, "[QXI_B2C]注销行情失败."},
    {kErrFlowControl, "[QXI_B2C]超出流控."},
};

const char* TextIn(std::span<const ErrorText> table, int code, const char* otherwise) {
  for (const ErrorText& entry : table) {
    if (entry.code == code) return entry.text;
  }
  return otherwise;
}

}  // namespace

const char* BaseErrorText(int code) { return TextIn(kBaseTexts, code, "[QXI]失败."); }

const char* EntryErrorText(int code) { return TextIn(kEntryTexts, code, BaseErrorText(code)); }

}  // namespace QuendrixAPI
